#!/usr/bin/env bash
# Packs the demo issue, takes it apart again, and checks that every source file named in its manifest
# (articles as UTF-8 text, pictures, modules, the intro picture, the attachment) has an extracted
# counterpart with the same bytes.
# Usage: round_trip.sh VXTOOL VXREADER ISSUE-SOURCE GENERATED SCRATCH
set -euo pipefail
vxtool=$1 reader=$2 source=$3 generated=$4 scratch=$5
rm -rf "$scratch"
mkdir -p "$scratch"

"$vxtool" pack "$source" --search "$generated" --reader "$reader" -o "$scratch/RO#44.EXE" 2>"$scratch/pack.err"
if [[ -s "$scratch/pack.err" ]]; then
  echo "vxtool pack wrote warnings:" >&2
  cat "$scratch/pack.err" >&2
  exit 1
fi
"$vxtool" extract "$scratch/RO#44.EXE" "$scratch/out" >/dev/null

# A source file's path: in the issue's folder, or among the generated files.
find_source() {
  if [[ -f "$source/$1" ]]; then echo "$source/$1"; else echo "$generated/$1"; fi
}

mapfile -t extracted < <(find "$scratch/out" -type f ! -name '*.png' ! -name '*.cp437.txt')
failures=0 checked=0
while IFS= read -r line; do
  [[ -z "${line// }" || "$line" == \#* ]] && continue
  keyword=${line%% *}
  case "$keyword" in
    article|picture|attachment) path=$(sed -E 's/.*[[:space:]]{2,}//' <<<"$line") ;;
    title-picture|intro-picture|intro-module|module-1|module-2) path=$(awk '{print $2}' <<<"$line") ;;
    *) continue ;;
  esac
  file=$(find_source "$path")
  match=""
  for candidate in "${extracted[@]}"; do
    if cmp -s "$file" "$candidate"; then match=$candidate; break; fi
  done
  checked=$((checked + 1))
  if [[ -z "$match" ]]; then
    echo "no extracted blob equals $path" >&2
    failures=$((failures + 1))
  fi
done <"$source/issue.txt"

echo "$checked sources checked, $failures without an equal blob"
[[ $checked -ge 50 && $failures -eq 0 ]]
