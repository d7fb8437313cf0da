#!/usr/bin/env bash
# Runs the Windows test programs of a cross build under Wine, each program once with all its
# tests, in a Wine prefix of its own that is thrown away afterwards; then the journey of the
# Windows palvio.exe under Wine in tmux beside this system's build, when that build is named.
# Usage: tools/run-windows-tests.sh WINDOWS_BUILD_DIRECTORY [LINUX_TEST_BUILD_DIRECTORY]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
linux_build=${2:+$(cd "$2" && pwd)}
prefix=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
failed=()
for program in "$build"/tests/*_tests.exe; do
  name=$(basename "$program" .exe)
  echo "== $name (Wine)"
  # Each program runs in a fresh directory of its own, as ctest runs them on Linux.
  work=$(mktemp -d)
  if ! (cd "$work" && wine "$program" --gtest_brief=1); then failed+=("$name"); fi
  rm -rf "$work"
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
