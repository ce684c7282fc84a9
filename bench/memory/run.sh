#!/usr/bin/env bash
# Peak resident memory of the reader on the demo issue's tour (the window test's tour.steps): vxplay
# running it headless, and RO#44.EXE running it in its window on a virtual X server with music through
# SDL's disk audio driver, on desktops (virtual X servers) of 1920x1080, 2560x1440 and 3840x2160:
# windowed (the largest window the display set-up offers there) and fullscreen. Beside the anchors:
# vxplay printing its help and doing nothing else, and for each desktop and mode a bare SDL window of
# the same size drawn the same way (bare_window), on the same X server.
#
# The virtual X server has no window manager to carry out a fullscreen request; fullscreen is a
# window resized to fill the screen, which is what desktop fullscreen is. The tour's clicks are moved
# to where the picture lies in the window.
# Usage: bench/memory/run.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
steps="$root/tests/e2e/tour.steps"
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"

for program in bin/vxplay bin/peak_rss bin/bare_window "issue/RO#44.EXE"; do
  [[ -x $build/$program ]] || { echo "memory: $build/$program is not built" >&2; exit 1; }
done
peak_rss="$build/bin/peak_rss"

work=$(mktemp -d)
trap 'stop_reader; stop_xvfb; rm -rf "$work"' EXIT
mkdir -p "$work/vxplay" "$work/window" "$work/captures"
cp "$build/issue/RO#44.EXE" "$work/vxplay/"
cp "$build/issue/RO#44.EXE" "$work/window/"
steps_to_vxplay_script "$steps" >"$work/tour.vxplay"

"$peak_rss" "$work/help.kib" "$build/bin/vxplay" --help >/dev/null || { echo "memory: vxplay --help failed" >&2; exit 1; }
(cd "$work/vxplay" && "$peak_rss" "$work/vxplay.kib" "$build/bin/vxplay" --script ../tour.vxplay >/dev/null 2>&1) ||
  { echo "memory: vxplay did not finish the tour" >&2; exit 1; }

echo "memory: peak resident set size on the demo issue's tour (KiB)"
printf '  %-44s %8d\n' "anchor: vxplay --help" "$(cat "$work/help.kib")"
printf '  %-44s %8d\n' "vxplay, the tour" "$(cat "$work/vxplay.kib")"

if tool=$(missing_window_tool); then echo "memory: $tool is not installed: no window run" >&2; exit 1; fi

# The tour with the display set-up answered KEY, and its clicks and moves after that mapped from
# 640x480 screen pixels into a W x H window.
mapped_tour() {
  local key=$1 x0 y0 pw ph
  read -r x0 y0 pw ph < <(picture_place "$2" "$3")
  tour_steps "$steps" | awk -v key="$key" -v x0="$x0" -v y0="$y0" -v pw="$pw" -v ph="$ph" '
    $1 == "key" && $2 == "0" && !chosen { print "key " key; chosen = 1; next }
    $1 == "window" { next }
    ($1 == "move" || $1 == "click") && chosen {
      printf "%s %d %d\n", $1, x0 + ($2 + 0.5) * pw / 640, y0 + ($3 + 0.5) * ph / 480; next }
    { print }'
}

# Fullscreen: once the display set-up is answered, the window is made to fill the screen.
tour_step_hook() {
  [[ -n ${FILL_SCREEN:-} && $1 == key && $2 == "$CHOICE_KEY" ]] || return 0
  FILL_SCREEN=
  sleep 0.5
  resize_window "$DESKTOP_W" "$DESKTOP_H"
}

worst=0
for desktop in 1920x1080 2560x1440 3840x2160; do
  DESKTOP_W=${desktop%x*}
  DESKTOP_H=${desktop#*x}
  # The display set-up's key of its largest window here (choices 0, 1, ... as window_sizes.h offers).
  CHOICE_KEY=-1
  for size in 640x480 960x720 1280x960 1600x1200 1920x1440; do
    if ((${size%x*} <= DESKTOP_W && ${size#*x} + 64 <= DESKTOP_H)); then
      CHOICE_KEY=$((CHOICE_KEY + 1))
      largest=$size
    fi
  done
  start_xvfb "${desktop}x24" || exit 1
  for mode in windowed fullscreen; do
    if [[ $mode == windowed ]]; then size=$largest; FILL_SCREEN=; else size=$desktop; FILL_SCREEN=1; fi
    w=${size%x*}
    h=${size#*x}
    SDL_VIDEODRIVER=x11 "$peak_rss" "$work/anchor.kib" "$build/bin/bare_window" "$w" "$h" >/dev/null ||
      { echo "memory: no bare SDL window at $size" >&2; exit 1; }
    mapped_tour "$CHOICE_KEY" "$w" "$h" >"$work/mapped.steps"
    rm -rf "$work/captures" "$work/window"
    mkdir -p "$work/captures" "$work/window"
    cp "$build/issue/RO#44.EXE" "$work/window/"
    start_reader "$work/window" "$peak_rss" "$work/window.kib"
    find_window || exit 1
    run_window_tour "$work/mapped.steps" "" "$work/captures" || exit 1
    wait_reader_exit || exit 1
    [[ $READER_EXIT == 0 ]] || { echo "memory: the reader ended with $READER_EXIT" >&2; exit 1; }
    anchor_kib=$(cat "$work/anchor.kib")
    reader_kib=$(cat "$work/window.kib")
    printf '  %-44s %8d\n' "anchor: bare SDL window, $desktop $mode ($size)" "$anchor_kib"
    printf '  %-44s %8d   (+%.1f MiB)\n' "RO#44.EXE, the tour, $desktop $mode" "$reader_kib" \
      "$(awk -v r="$reader_kib" -v a="$anchor_kib" 'BEGIN { print (r - a) / 1024 }')"
    ((reader_kib - anchor_kib > worst)) && worst=$((reader_kib - anchor_kib))
  done
  stop_xvfb
done
printf '  %-44s %8.1f MiB\n' "the most the reader's window is above its anchor" "$(awk -v w="$worst" 'BEGIN { print w / 1024 }')"
