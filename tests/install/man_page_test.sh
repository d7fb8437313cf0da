#!/usr/bin/env bash
# The manual page formats without a single warning and states the version the program prints.
# Usage: man_page_test.sh PAGE PALVIO
set -euo pipefail
page="$1"
palvio="$2"

warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then
  echo "FAILED: man --warnings -l $page:" >&2
  echo "$warnings" >&2
  exit 1
fi

version="$("$palvio" --version)"
number="$(sed -n 's/^Versione \([0-9.]*\) .*/\1/p' <<<"$version")"
if ! grep -q "^\.TH PALVIO 1 .*\"Palvio $number\"" "$page"; then
  echo "FAILED: the title line of $page does not name Palvio $number" >&2
  exit 1
fi
if ! LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | grep -qF "\"$version\""; then
  echo "FAILED: $page does not quote the version line \"$version\"" >&2
  exit 1
fi
