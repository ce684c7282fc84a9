#!/usr/bin/env bash
# End to end in a real window, the window as a desktop program. The first menu as the window shows it
# at other sizes. With fit scaling
# (the default) at 800x600, 1000x700 and a 1920x1080 window filling the screen, the window must show
# vxplay's shot scaled as the window scales it: a whole-number pre-scale by the nearest neighbour,
# then a linear step to the largest 4:3 rectangle, centred on black (ImageMagick: -sample, then
# -filter Triangle -resize). With whole-number scaling (Alt+S) at 1920x1080 it must show vxplay's
# shot at 2x, pixel for pixel. The window's class must be the desktop entry's StartupWMClass; F12 and
# Ctrl+F5 must save the screen, unscaled, and name the file in the title; after a save in save mode the
# title must say which file was written and where.
#
# The 1920x1080 window is made by resizing it to fill the virtual screen: the virtual X server has no
# window manager to carry out a fullscreen request, and desktop fullscreen is just such a window.
#
# The linear step is compared with a tolerance: SDL and ImageMagick round the blend differently, so
# about a tenth of the pixels differ by one level of a colour, and a handful along sharp edges by a
# little more. A pixel counts as different when its colour is more than FUZZ apart; at most
# MAX_DIFFERING_PERMILLE of the window's pixels may be. A wrong scale, offset or filter differs in far
# more (the whole-number picture against the fitted window: some 940,000 pixels at 1920x1080).
#
# Usage: window_desktop_test.sh VXPLAY ISSUE_FOLDER WORK_FOLDER
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_driver.sh
source "$here/window_driver.sh"

vxplay=${1:?usage: window_desktop_test.sh VXPLAY ISSUE_FOLDER WORK_FOLDER}
issue="${2:?}/RO#44.EXE"
work=${3:?}
FUZZ=${FUZZ:-3%}
MAX_DIFFERING_PERMILLE=${MAX_DIFFERING_PERMILLE:-2}

if tool=$(missing_window_tool); then
  echo "SKIPPED: $tool is not installed; the window test needs Xvfb, xdotool and ImageMagick"
  exit 77
fi
[[ -f $issue ]] || { echo "FAIL: $issue is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work/vxplay" "$work/window" "$work/captures"
cp "$issue" "$work/vxplay/"
cp "$issue" "$work/window/"
trap 'stop_reader; stop_xvfb' EXIT
export XDG_PICTURES_DIR="$work/pictures"

cat >"$work/menu.steps" <<'STEPS'
key n
key 0
window 640 480
shot title
click 320 240
shot menu-1-pointer-reset
move 630 476
shot menu-1
STEPS
# Then save mode: page 2, row 2 (entry 38) saved, and out again.
cat >"$work/save.steps" <<'STEPS'
click 300 450
move 630 476
shot save-mode
click 100 450
move 630 476
shot save-mode-page-2
click 100 152
move 630 476
shot save-mode-saved
click 300 450
move 630 476
shot menu-after-save
STEPS
cat "$work/menu.steps" "$work/save.steps" >"$work/all.steps"
steps_to_vxplay_script "$work/all.steps" >"$work/menu.vxplay"
(cd "$work/vxplay" && "$vxplay" --script ../menu.vxplay >/dev/null 2>&1)
shot="$work/vxplay/menu-1.png"
[[ -f $shot ]] || { echo "FAIL: vxplay made no shot of the menu"; exit 1; }

start_xvfb 1920x1080x24 || exit 1
start_reader "$work/window"
find_window || { cat "$work/window/reader.err"; exit 1; }
run_window_tour "$work/menu.steps" "$work/vxplay" "$work/captures" || { cat "$work/window/reader.err"; exit 1; }

failures=0
# The window's class is the desktop entry's StartupWMClass, so that a dock matches the two.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$here/../../packaging/hu.vortamellix.Reader44.desktop")
if [[ -z $wm_class ]] || ! xdotool search --class "^$wm_class\$" 2>/dev/null | grep -qx "$WINDOW"; then
  echo "FAIL: the window's class is not the desktop entry's StartupWMClass '${wm_class}'"
  failures=$((failures + 1))
fi

# The picture's place in a W x H window: prints X Y WIDTH HEIGHT (the largest 4:3 rectangle, or with
# "whole" 640x480 times the largest whole number that fits).
picture_place() {
  awk -v w="$1" -v h="$2" -v mode="${3:-fit}" 'BEGIN {
    s = int(w / 640); if (int(h / 480) < s) s = int(h / 480)
    if (mode == "whole" && s >= 1) { pw = 640 * s; ph = 480 * s }
    else if (w * 3 <= h * 4) { pw = w; ph = int(w * 3 / 4) }
    else { ph = h; pw = int(h * 4 / 3) }
    printf "%d %d %d %d\n", int((w - pw) / 2), int((h - ph) / 2), pw, ph }'
}

# Resizes the window to W x H at the screen's top-left and puts the pointer over screen pixel
# (630, 476) of the picture, where vxplay's shot has it.
resize_window() {
  local w=$1 h=$2 mode=${3:-fit} x0 y0 pw ph px py
  xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" "$w" "$h"
  local deadline=$((SECONDS + STEP_TIMEOUT_S))
  while [[ $(window_size) != "$w $h" ]]; do
    ((SECONDS < deadline)) || { driver_fail "the window did not become ${w}x${h}"; return 1; }
    sleep 0.1
  done
  read -r x0 y0 pw ph < <(picture_place "$w" "$h" "$mode")
  px=$(awk -v x="$x0" -v s="$pw" 'BEGIN { v = 630 * s / 640; print x + (v == int(v) ? v : int(v) + 1) }')
  py=$(awk -v y="$y0" -v s="$ph" 'BEGIN { v = 476 * s / 480; print y + (v == int(v) ? v : int(v) + 1) }')
  xdotool mousemove --window "$WINDOW" "$px" "$py"
}

# What the window must show at W x H: vxplay's shot scaled as the window scales it.
expected_picture() {
  local w=$1 h=$2 mode=$3 out=$4 x0 y0 pw ph kx ky
  read -r x0 y0 pw ph < <(picture_place "$w" "$h" "$mode")
  if [[ $mode == whole ]]; then
    convert -size "${w}x${h}" xc:black \( "$shot" -sample "${pw}x${ph}!" \) -geometry "+$x0+$y0" -composite "png24:$out"
    return
  fi
  kx=$((pw / 640)); ((kx >= 1)) || kx=1
  ky=$((ph / 480)); ((ky >= 1)) || ky=1
  convert -size "${w}x${h}" xc:black \
    \( "$shot" -sample "$((640 * kx))x$((480 * ky))!" -filter Triangle -resize "${pw}x${ph}!" \) \
    -geometry "+$x0+$y0" -composite "png24:$out"
}

check_size() {
  local w=$1 h=$2 mode=$3 name="$1x$2-$3" differing limit
  resize_window "$w" "$h" "$mode" || { failures=$((failures + 1)); return; }
  expected_picture "$w" "$h" "$mode" "$work/captures/$name.expected.png"
  settle "$work/captures/$name.png" || { failures=$((failures + 1)); return; }
  if [[ $mode == whole ]]; then
    differing=$(pixels_differing "$work/captures/$name.expected.png" "$work/captures/$name.png")
    limit=0
  else
    differing=$(compare -metric AE -fuzz "$FUZZ" "$work/captures/$name.expected.png" "$work/captures/$name.png" null: 2>&1 |
      awk '{ printf "%d", $1 }')
    limit=$((w * h * MAX_DIFFERING_PERMILLE / 1000))
  fi
  if ((differing > limit)); then
    compare "$work/captures/$name.expected.png" "$work/captures/$name.png" "$work/captures/$name.diff.png" 2>/dev/null
    echo "FAIL: ${w}x${h}, $mode scaling: $differing pixels differ (at most $limit may); see $work/captures/$name.diff.png"
    failures=$((failures + 1))
  else
    echo "ok: ${w}x${h}, $mode scaling: $differing pixels differ (at most $limit may)"
  fi
}

check_size 800 600 fit
check_size 1000 700 fit
check_size 1920 1080 fit
xdotool key alt+s
check_size 1920 1080 whole

# Screenshots, F12 and Ctrl+F5: what the screen shows, unscaled (whatever the window's size), in
# $XDG_PICTURES_DIR/vortamellix44/; the title names the file.
pictures=$XDG_PICTURES_DIR/vortamellix44
for key in F12 ctrl+F5; do
  before=$(find "$pictures" -name '*.png' 2>/dev/null | wc -l)
  xdotool key "$key"
  deadline=$((SECONDS + STEP_TIMEOUT_S))
  while (($(find "$pictures" -name '*.png' 2>/dev/null | wc -l) == before)) && ((SECONDS < deadline)); do sleep 0.1; done
  newest=$(ls -t "$pictures"/*.png 2>/dev/null | head -n 1)
  if [[ -z $newest ]] || (($(find "$pictures" -name '*.png' | wc -l) != before + 1)); then
    echo "FAIL: $key wrote no screenshot into $pictures"
    failures=$((failures + 1))
    continue
  fi
  sleep 0.2
  if [[ $(pixels_differing "$shot" "$newest") != 0 || $(identify -format '%wx%h' "$newest") != 640x480 ]]; then
    echo "FAIL: $key: $(basename "$newest") is not the screen as vxplay shows it"
    failures=$((failures + 1))
  fi
  title=$(xdotool getwindowname "$WINDOW")
  [[ $title == *"$newest"* ]] || { echo "FAIL: $key: the title '$title' does not name $newest"; failures=$((failures + 1)); }
done
[[ $failures == 0 ]] && echo "ok: F12 and Ctrl+F5 wrote the screen, unscaled, and the title named each file"

# Save mode at 640x480: the title then says which file was written, and where.
xdotool key alt+s
resize_window 640 480 whole || exit 1
run_window_tour "$work/save.steps" "$work/vxplay" "$work/captures" || { cat "$work/window/reader.err"; exit 1; }
title=$(xdotool getwindowname "$WINDOW")
if [[ $title != *"VX44TEXT.038 saved in $(cd "$work/window" && pwd -P)"* || ! -f $work/window/VX44TEXT.038 ]]; then
  echo "FAIL: after the save the title is '$title'"
  failures=$((failures + 1))
else
  echo "ok: after the save the title is '$title'"
fi

xdotool mousemove --window "$WINDOW" 376 450 click 1 2>/dev/null
((failures == 0)) || { echo "Captures are kept in $work/captures"; exit 1; }
echo "PASS: fit scaling at 800x600, 1000x700 and 1920x1080 shows vxplay's shot scaled; whole-number scaling at 1920x1080 pixel for pixel; the window's class, screenshots and the note of a save"
