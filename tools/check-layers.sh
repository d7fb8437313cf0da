#!/usr/bin/env bash
# Fails when a source file includes a header from a folder its layer may not use.
#
# Usage: tools/check-layers.sh SOURCE_ROOT LAYERS_FILE
# LAYERS_FILE has one line per folder of SOURCE_ROOT: "folder: folder folder ...", the folders
# it may include from besides itself; "#" starts a comment. A folder that is not listed, or a
# header in a folder that is not listed, is an error too, so that a new folder gets its place
# in the layers before it is used.
set -euo pipefail

root=${1:?source root}
layers=${2:?layers file}

declare -A allowed
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line =~ ^[[:space:]]*$ ]] && continue
  folder=${line%%:*}
  folder=${folder//[[:space:]]/}
  allowed[$folder]=" ${line#*:} "
done < "$layers"

status=0
while IFS= read -r -d '' file; do
  relative=${file#"$root"/}
  folder=$(dirname "$relative")
  if [[ -z ${allowed[$folder]+set} ]]; then
    echo "$relative: folder $folder has no line in $(basename "$layers")"
    status=1
    continue
  fi
  while IFS= read -r include; do
    header=${include:1}
    target=$(dirname "$header")
    [[ $target == "$folder" || $target == . ]] && continue
    # <...> names a system or library header unless its folder is one of ours.
    [[ ${include:0:1} == "<" && -z ${allowed[$target]+set} && -z ${allowed[${target%%/*}]+set} ]] &&
      continue
    if [[ -z ${allowed[$target]+set} ]]; then
      echo "$relative: includes $header, from $target, which has no line in $(basename "$layers")"
      status=1
    elif [[ ${allowed[$folder]} != *" $target "* ]]; then
      echo "$relative: includes $header, but $folder may not use $target"
      status=1
    fi
  done < <(sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/"\1/p' \
    -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/<\1/p' "$file")
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0 | sort -z)

exit $status
