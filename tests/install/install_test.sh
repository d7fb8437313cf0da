#!/usr/bin/env bash
# `make install` and `make uninstall` of the top-level Makefile, run as a packager would, into
# a staging DESTDIR, with the program already built in BUILD_DIR (no root, no rebuild).
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$2"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

failures=0
check() {
  local what="$1"
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# make as a user would call it: nothing from the caller's make or environment leaks in.
run_make() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u PREFIX -u BINDIR -u MANDIR -u DESTDIR \
    make --no-print-directory -C "$source_dir" -o build BUILD="$build_dir" "$@"
}

# --version prints the version line of the banner alone, without waiting for a key.
expected_version="$("$build_dir/palvio" /? </dev/null | tr -d '\r' |
  sed -n 's/^ *\(Versione .*\)$/\1/p')"
check "palvio --version prints the banner's version line" \
  test "$("$build_dir/palvio" --version </dev/null)" = "$expected_version"

# PREFIX as given on the command line | where the files must land inside DESTDIR
while IFS='|' read -r prefix_argument prefix; do
  destdir="$stage/$(basename "$prefix")"
  arguments=(DESTDIR="$destdir")
  [ -n "$prefix_argument" ] && arguments+=("$prefix_argument")
  label="make install ${prefix_argument:-with the default PREFIX}"

  run_make install "${arguments[@]}" >"$stage/log" 2>&1 || {
    cat "$stage/log" >&2
    echo "FAILED: $label" >&2
    failures=$((failures + 1))
    continue
  }
  program="$destdir$prefix/bin/palvio"
  page="$destdir$prefix/share/man/man1/palvio.1"
  check "$label: the program is executable" test -x "$program"
  check "$label: the installed program runs" \
    test "$("$program" --version 2>&1)" = "$expected_version"
  check "$label: the manual page is the one of the sources" cmp -s "$page" \
    "$source_dir/docs/palvio.1"
  check "$label: man finds the page under its manual path" \
    test "$(man -M "$destdir$prefix/share/man" -w palvio 2>/dev/null)" = "$page"

  # Other programs in the same directories must survive the uninstall.
  touch "$destdir$prefix/bin/other" "$destdir$prefix/share/man/man1/other.1"
  run_make uninstall "${arguments[@]}" >"$stage/log" 2>&1 || {
    cat "$stage/log" >&2
    echo "FAILED: ${label/install/uninstall}" >&2
    failures=$((failures + 1))
    continue
  }
  check "$label: uninstall removes the program" test ! -e "$program"
  check "$label: uninstall removes the manual page" test ! -e "$page"
  check "$label: uninstall keeps the other files" \
    test -e "$destdir$prefix/bin/other" -a -e "$destdir$prefix/share/man/man1/other.1"
  check "$label: a second uninstall is harmless" \
    run_make uninstall "${arguments[@]}" >/dev/null
done <<'CASES'
|/usr/local
PREFIX=/opt/palvio|/opt/palvio
PREFIX=/usr|/usr
CASES

[ "$failures" -eq 0 ]
