#!/usr/bin/env bash
# The Windows RO#44.EXE under Wine in a window on a virtual X server: the keyboard tour of the window
# tests (tests/e2e/keyboard_tour.steps), every shot equal to the Linux vxplay's; F12's screenshots (in
# the Pictures known folder) equal vxplay's shots; the saved article holds its stored bytes; the
# answers are remembered in %APPDATA%\vortamellix44\settings and offered at the next start.
#
# Usage: reader_windows_test.sh VXPLAY VXTOOL WINDOWS_FOLDER BUILD WORK_FOLDER
# Exits 77 (skipped) until `make windows` has built the Windows programs, or without the window tools.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/window_driver.sh
source "$here/../e2e/window_driver.sh"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"

vxplay=${1:?usage: reader_windows_test.sh VXPLAY VXTOOL WINDOWS_FOLDER BUILD WORK_FOLDER}
vxtool=${2:?}
windows=${3:?}
build=${4:?}
work=${5:?}
issue="$windows/issue/RO#44.EXE"
steps=$here/../e2e/keyboard_tour.steps

if missing=$(windows_programs_missing "$windows"); then
  echo "SKIPPED: $missing is missing; the Windows tests run once \`make windows\` has built the programs"
  exit 77
fi
if tool=$(missing_window_tool); then
  echo "SKIPPED: $tool is not installed; the window test needs Xvfb, xdotool and ImageMagick"
  exit 77
fi
use_wine_prefix "$build" || exit 1

rm -rf "$work"
mkdir -p "$work/window" "$work/captures" "$work/extracted"
cp "$issue" "$work/window/"
trap 'stop_reader; stop_xvfb; wineserver -k 2>/dev/null' EXIT

# The server first: Wine's desktop process, started by the first wine call, keeps the display it saw.
# A Wine server that an earlier test left running (it lingers a few seconds) would keep the desktop of
# that test, which had no display: it is ended first.
wineserver -k 2>/dev/null
wineserver -w
start_xvfb 1280x1024x24 || exit 1
# The prefix's own folders, as Unix paths.
app_data=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)
settings_file=$app_data/vortamellix44/settings
rm -f "$settings_file"

# vxplay's shots of the same tour (the Linux issue and the Windows issue carry the same data block).
vxplay_tour "$vxplay" "$issue" "$steps" "$work/vxplay" "$work/tour.vxplay" || exit 1

export READER_VIDEO_DRIVER=windows
# The software renderer: Wine's Direct3D over a virtual X server's software OpenGL is slow to start.
export SDL_RENDER_DRIVER=software
export VX_NO_MESSAGE_BOX=1

# After two of the shots, F12: the screenshot it names in the title must be the shot.
screenshots=0
tour_step_hook() {
  [[ $1 == shot && ( $2 == menu-1 || $2 == picture ) ]] || return 0
  local title deadline=$((SECONDS + STEP_TIMEOUT_S)) path
  xdotool key F12
  # The title names the new file (a note of its own each time).
  while title=$(xdotool getwindowname "$WINDOW" 2>/dev/null) &&
    [[ $title != *"screenshot "* || $title == "${last_title:-}" ]]; do
    ((SECONDS < deadline)) || { driver_fail "F12 at '$2': the title says '$title'"; return 1; }
    sleep 0.1
  done
  last_title=$title
  path=$(winepath -u "${title##*screenshot }" 2>/dev/null)
  [[ -f $path ]] || { driver_fail "F12 at '$2': no file $path"; return 1; }
  [[ $(pixels_differing "$path" "$work/vxplay/$2.png") == 0 ]] ||
    { driver_fail "F12 at '$2': $path differs from vxplay's shot"; return 1; }
  screenshots=$((screenshots + 1))
  cmp -s "$path" "$work/vxplay/$2.png" && identical_screenshots=$((${identical_screenshots:-0} + 1))
  return 0
}

start_reader "$work/window" wine
find_window || { cat "$work/window/reader.err"; exit 1; }
if ! run_window_tour "$steps" "$work/vxplay" "$work/captures"; then
  echo "The reader's standard error:"
  cat "$work/window/reader.err"
  echo "Captures and vxplay's shots are kept in $work"
  exit 1
fi
unset -f tour_step_hook
wait_reader_exit || exit 1
expected_exit=$(tour_exit_code "$steps")
[[ $READER_EXIT == "$expected_exit" ]] || { echo "FAIL: the reader ended with $READER_EXIT, not $expected_exit"; exit 1; }
((screenshots == 2)) || { echo "FAIL: $screenshots screenshots checked, not 2"; exit 1; }

# The saved article: the bytes the issue stores for it.
"$vxtool" extract "$issue" "$work/extracted" >/dev/null || { echo "FAIL: vxtool extract"; exit 1; }
while read -r cmd file title; do
  [[ $cmd == saved ]] || continue
  cmp -s "$work/extracted/$title.cp437.txt" "$work/window/$file" ||
    { echo "FAIL: window/$file does not hold the stored bytes of '$title'"; exit 1; }
done < <(tour_steps "$steps")

# The answers, remembered, are what Enter takes at the next start: no music, then the 640x480 window.
grep -qx 'music = no' "$settings_file" 2>/dev/null ||
  { echo "FAIL: $settings_file does not remember 'music = no':"; cat "$settings_file" 2>/dev/null; exit 1; }
start_reader "$work/window" wine
find_window || exit 1
wait_for_picture "$work/vxplay/question.png" "$work/captures/again-question.png" || exit 1
xdotool key Return
settle "$work/captures/again-setup.png" || exit 1
xdotool key Return
wait_for_picture "$work/vxplay/title.png" "$work/captures/again-title.png" || exit 1
stop_reader

shots=$(grep -c '^shot ' "$work/tour.vxplay")
echo "PASS: the Windows reader under Wine: $shots shots of the keyboard tour equal vxplay's; 2 F12 screenshots equal vxplay's shots (${identical_screenshots:-0} byte for byte); the saved article holds its bytes; exit $READER_EXIT; the remembered answers start it again"
