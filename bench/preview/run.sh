#!/usr/bin/env bash
# vxtool preview of the demo issue: the contact sheet alone, and every screen at full size (--pages),
# each the median wall time of 3 runs and per screen; beside the anchor, vxplay playing the window
# test's tour (a screenshot a screen, PNGs at libpng's default effort), per screen.
# Usage: bench/preview/run.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"
issue="$build/issue/RO#44.EXE"
for program in bin/vxtool bin/vxplay "issue/RO#44.EXE"; do
  [[ -x $build/$program ]] || { echo "preview: $build/$program is not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median wall time in seconds of 3 runs of the command given.
median_seconds() {
  local times=() i start
  for i in 1 2 3; do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || return 1
    times+=("$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n 2p
}

sheet=$(median_seconds "$build/bin/vxtool" preview "$issue" -o "$work/sheet.png") || { echo "preview: vxtool preview failed" >&2; exit 1; }
screens=$("$build/bin/vxtool" preview "$issue" -o "$work/sheet.png" | sed -n 's/.*: \([0-9]*\) screens of .*/\1/p')
pages=$(median_seconds "$build/bin/vxtool" preview "$issue" --pages "$work/pages") || { echo "preview: vxtool preview --pages failed" >&2; exit 1; }
vxplay_tour "$build/bin/vxplay" "$issue" "$root/tests/e2e/tour.steps" "$work/tour" "$work/tour.vxplay" || exit 1
shots=$(grep -c '^shot ' "$work/tour.vxplay")
tour=$(median_seconds sh -c "cd '$work/tour' && '$build/bin/vxplay' --script '$work/tour.vxplay'") || { echo "preview: vxplay failed" >&2; exit 1; }

echo "preview: vxtool preview of the demo issue ($screens screens), median of 3 runs (wall time)"
printf '  %-52s %6.3f s %6.1f ms a screen\n' "vxtool preview -o sheet.png" "$sheet" "$(awk -v t="$sheet" -v n="$screens" 'BEGIN { print 1000 * t / n }')"
printf '  %-52s %6.3f s %6.1f ms a screen\n' "vxtool preview --pages DIR (full size)" "$pages" "$(awk -v t="$pages" -v n="$screens" 'BEGIN { print 1000 * t / n }')"
printf '  %-52s %6.3f s %6.1f ms a screen\n' "anchor: vxplay on the window tour ($shots shots)" "$tour" "$(awk -v t="$tour" -v n="$shots" 'BEGIN { print 1000 * t / n }')"
