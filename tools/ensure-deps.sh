#!/usr/bin/env bash
# Installs the Debian packages a task needs (as root), or names the command to run.
# Usage: tools/ensure-deps.sh GROUP|PACKAGE ...
#   build  what building and running Palvio need
#   web    what the published site's tests run: headless Chromium, html-tidy, the CUPS
#          scheduler and its clients
#   test   build, plus the test tools (GoogleTest, Google Benchmark, tmux, man-db, strace) and web
#   windows  the Windows cross build and its tests under Wine (mingw-w64, GoogleTest's sources,
#            Wine, zip, and man-db to put the manual page in the zip as text)
# Any other word is taken as a package name.
set -euo pipefail
build=(cmake g++ make pkg-config libncurses-dev libboost-graph-dev)
web=(chromium chromium-driver tidy cups cups-client cups-bsd)
test=("${build[@]}" libgtest-dev libgmock-dev libbenchmark-dev tmux man-db groff-base strace "${web[@]}")
windows=(cmake make g++-mingw-w64-x86-64-posix libboost-graph-dev googletest wine wine64 zip
  man-db groff-base bsdextrautils)
packages=()
for word in "$@"; do
  case "$word" in
    build) packages+=("${build[@]}") ;;
    web) packages+=("${web[@]}") ;;
    test) packages+=("${test[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    *) packages+=("$word") ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing packages; run: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
