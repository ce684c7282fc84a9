#!/usr/bin/env bash
# vxtool export of the demo issue, the web site and the EPUB in one run: the whole export, and the
# export without its Ogg Vorbis renderings (--no-vorbis), so that the rendering of the three modules
# is named apart; beside the anchor, vxtool extract of the same issue (every blob decoded and written,
# the pictures as PNG). Wall and CPU seconds, the median of five runs each.
# Usage: bench/export/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
vxtool=$build/bin/vxtool
issue="$build/issue/RO#44.EXE"
[[ -x $vxtool && -f $issue ]] || { echo "export: $vxtool or $issue is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "WALL CPU" of the median run (by wall time) of the command, five runs.
measure() {
  local runs=()
  for _ in 1 2 3 4 5; do
    rm -rf "$work/out"
    local TIMEFORMAT='%R %U %S'
    local times
    times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
    runs+=("$(awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<<"$times")")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}

read -r all_wall all_cpu < <(measure "$vxtool" export "$issue" --html "$work/out/site" --epub "$work/out/book.epub")
read -r lean_wall lean_cpu < <(measure "$vxtool" export "$issue" --html "$work/out/site" --epub "$work/out/book.epub" --no-vorbis)
read -r extract_wall extract_cpu < <(measure "$vxtool" extract "$issue" "$work/out")
vorbis_wall=$(awk -v a="$all_wall" -v b="$lean_wall" 'BEGIN { printf "%.3f", a - b }')
vorbis_cpu=$(awk -v a="$all_cpu" -v b="$lean_cpu" 'BEGIN { printf "%.3f", a - b }')

echo "export: vxtool export of the demo issue, --html and --epub (seconds, median of 5)"
printf '  %-58s %7s wall %7s CPU\n' "anchor: vxtool extract of the same issue" "$extract_wall" "$extract_cpu"
printf '  %-58s %7s wall %7s CPU\n' "export without the Ogg Vorbis renderings (--no-vorbis)" "$lean_wall" "$lean_cpu"
printf '  %-58s %7s wall %7s CPU\n' "the Ogg Vorbis renderings of the 3 modules (in parallel)" "$vorbis_wall" "$vorbis_cpu"
printf '  %-58s %7s wall %7s CPU\n' "the whole export" "$all_wall" "$all_cpu"
