#!/usr/bin/env bash
# Installs the Debian packages a task needs (as root), or names the command to run.
# Usage: tools/ensure-deps.sh GROUP|PACKAGE ...
#   build  what building and running Palvio need
#   web    what the published site's tests run: headless Chromium, html-tidy, LibreOffice
#          (headless, to open the CSV files), the CUPS scheduler and its clients, Node.js; then
#          the site's checkers from the npm registry, html-validate and axe-core, at the
#          versions tools/web-check/package-lock.json pins, into tools/web-check/node_modules
#   test   build, plus the test tools (GoogleTest, Google Benchmark, tmux, man-db, strace) and web
#   windows  the Windows cross build and its tests under Wine (mingw-w64, GoogleTest's sources,
#            Wine, zip, and man-db to put the manual page in the zip as text)
# Any other word is taken as a package name.
set -euo pipefail
build=(cmake g++ make pkg-config libncurses-dev libboost-graph-dev)
web=(chromium chromium-driver tidy libreoffice-calc-nogui cups cups-client cups-bsd nodejs)
test=("${build[@]}" libgtest-dev libgmock-dev libbenchmark-dev tmux man-db groff-base strace "${web[@]}")
windows=(cmake make g++-mingw-w64-x86-64-posix libboost-graph-dev googletest wine wine64 zip
  man-db groff-base bsdextrautils)
packages=()
checkers=false
for word in "$@"; do
  case "$word" in
    build) packages+=("${build[@]}") ;;
    web) packages+=("${web[@]}") checkers=true ;;
    test) packages+=("${test[@]}") checkers=true ;;
    windows) packages+=("${windows[@]}") ;;
    *) packages+=("$word") ;;
  esac
done
# npm comes with Node.js from some sources and as a package of its own from Debian.
$checkers && ! command -v npm >/dev/null && packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages; run: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
if $checkers; then
  checks="$(dirname "$0")/web-check"
  if [ ! -f "$checks/node_modules/axe-core/axe.min.js" ] ||
    [ ! -x "$checks/node_modules/.bin/html-validate" ]; then
    echo "Installing the site's checkers: html-validate, axe-core"
    (cd "$checks" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
fi
