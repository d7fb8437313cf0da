#!/usr/bin/env bash
# Runs the Windows test programs of a cross build under Wine, each program once with all its
# tests, as many at a time as there are processors, in a Wine prefix that is thrown away
# afterwards; then the journey of the Windows palvio.exe under Wine in tmux beside this
# system's build, when that build is named.
# Usage: tools/run-windows-tests.sh WINDOWS_BUILD_DIRECTORY [LINUX_TEST_BUILD_DIRECTORY]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
linux_build=${2:+$(cd "$2" && pwd)}
scratch=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1

# Each program runs in a fresh directory of its own, as ctest runs them on Linux; its output
# is shown whole once it ends, so that programs running side by side do not mix their lines.
run_program() {
  local program=$1 name work
  name=$(basename "$program" .exe)
  work="$scratch/$name"
  mkdir -p "$work"
  if (cd "$work" && wine "$program" --gtest_brief=1) >"$scratch/$name.log" 2>&1; then
    echo "== $name (Wine): passed"
  else
    echo "== $name (Wine): FAILED"
    cat "$scratch/$name.log"
    touch "$scratch/$name.failed"
  fi
}

# The reliability suite takes longest: it starts first.
first="$build/tests/reliability_tests.exe"
programs=()
[ -e "$first" ] && programs+=("$first")
for program in "$build"/tests/*_tests.exe; do
  [ "$program" = "$first" ] || programs+=("$program")
done
jobs=$(nproc)
for program in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_program "$program" &
done
wait

failed=()
for marker in "$scratch"/*.failed; do
  [ -e "$marker" ] && failed+=("$(basename "$marker" .failed)")
done
if [ -n "$linux_build" ]; then
  echo "== wine_journey_tests (palvio.exe under Wine in tmux)"
  PALVIO_WINDOWS_BINARY="$build/palvio.exe" "$linux_build/tests/e2e/wine_journey_tests" \
    --gtest_brief=1 || failed+=(wine_journey_tests)
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed under Wine: ${failed[*]}" >&2
  exit 1
fi
echo "All Windows test programs passed under Wine."
