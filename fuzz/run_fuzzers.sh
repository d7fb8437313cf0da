#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for the given number of seconds (60 by default), all
# at the same time, each starting from its seed corpus fuzz/corpus/<target>; fails when any
# target finds anything. New inputs and findings go to <build>/fuzz-runs/<target>/, never into
# the seed corpus. Usage: fuzz/run_fuzzers.sh [seconds]   (build directory: $FUZZ_BUILD or
# build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${FUZZ_BUILD:-build-fuzz}
work="$build/fuzz-runs"
rm -rf "$work"
mkdir -p "$work"
# The targets lay every input out as files; a memory file system keeps the disk out of the way.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

names=()
pids=()
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  mkdir -p "$work/$name/corpus"
  "$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name/" "$work/$name/corpus" "fuzz/corpus/$name" \
    >"$work/$name/log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz: configure with CXX=clang++ -DENABLE_FUZZING=ON" >&2
  exit 1
fi

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
    printf 'fuzz %-22s %10s executions in %ss, no finding\n' "$name" "${runs:-?}" "$seconds"
  else
    status=1
    echo "fuzz $name: FINDING (input and log in $work/$name/)"
    tail -n 40 "$work/$name/log"
  fi
done
exit $status
