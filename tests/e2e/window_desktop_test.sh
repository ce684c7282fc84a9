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

write_menu_steps >"$work/menu.steps"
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

check_size() {
  local w=$1 h=$2 mode=$3 name="$1x$2-$3" differing limit
  resize_window "$w" "$h" "$mode" || { failures=$((failures + 1)); return; }
  expected_picture "$shot" "$w" "$h" "$mode" "$work/captures/$name.expected.png"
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
