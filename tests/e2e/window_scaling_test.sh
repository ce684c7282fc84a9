#!/usr/bin/env bash
# End to end in a real window: the scaling asked for on the command line reaches the window, and the
# window's scaling is remembered in the settings file for the next start; a window size asked for
# reaches the window.
#
# 1. `--scaling whole`, the window resized to 1000x700: it must show vxplay's menu shot at 1x, pixel
#    for pixel, centred on black; the fitted picture (the default) differs from that capture in most
#    of its pixels, so the comparison tells the two apart. After Ctrl+Q the settings file says
#    "scaling = whole".
# 2. Started again without the option: the window opens with the remembered whole-number scaling
#    (the same check). Alt+S then fits the picture to the window (vxplay's shot scaled as the window
#    scales it, within the tolerance the fit test uses), and after Ctrl+Q the file says "scaling = fit".
# 3. `--window 1000x700`, a size the display set-up does not list: the window is 1000x700 after the
#    display set-up (answered with its 640x480 choice) and shows the fitted picture, as in 2.
# 4. `--window 4000x3000`, larger than the desktop: exit code 2 and a hint, and no window.
#
# Usage: window_scaling_test.sh VXPLAY ISSUE_FOLDER WORK_FOLDER
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_driver.sh
source "$here/window_driver.sh"

vxplay=${1:?usage: window_scaling_test.sh VXPLAY ISSUE_FOLDER WORK_FOLDER}
issue="${2:?}/RO#44.EXE"
work=${3:?}
FUZZ=${FUZZ:-3%}
MAX_DIFFERING_PERMILLE=${MAX_DIFFERING_PERMILLE:-2}
W=1000
H=700

if tool=$(missing_window_tool); then
  echo "SKIPPED: $tool is not installed; the window test needs Xvfb, xdotool and ImageMagick"
  exit 77
fi
[[ -f $issue ]] || { echo "FAIL: $issue is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work/vxplay" "$work/window" "$work/captures" "$work/config"
cp "$issue" "$work/vxplay/"
cp "$issue" "$work/window/"
trap 'stop_reader; stop_xvfb' EXIT
export XDG_CONFIG_HOME="$work/config"
settings_file="$XDG_CONFIG_HOME/vortamellix44/settings"

write_menu_steps >"$work/menu.steps"
steps_to_vxplay_script "$work/menu.steps" >"$work/menu.vxplay"
(cd "$work/vxplay" && "$vxplay" --script ../menu.vxplay >/dev/null 2>&1)
shot="$work/vxplay/menu-1.png"
[[ -f $shot ]] || { echo "FAIL: vxplay made no shot of the menu"; exit 1; }

differing_fuzzy() {
  compare -metric AE -fuzz "$FUZZ" "png:$1" "png:$2" null: 2>&1 | awk '{ printf "%d", $1 }'
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The window at W x H shows the shot with scaling MODE (whole: pixel for pixel; fit: within the
# tolerance), and not as the other scaling would.
check_window() {
  local mode=$1 name=$2 other differing against_other limit
  other=fit; [[ $mode == fit ]] && other=whole
  resize_window "$W" "$H" "$mode" || { failures=$((failures + 1)); return; }
  expected_picture "$shot" "$W" "$H" "$mode" "$work/captures/$name.expected.png"
  expected_picture "$shot" "$W" "$H" "$other" "$work/captures/$name.other.png"
  settle "$work/captures/$name.png" || { failures=$((failures + 1)); return; }
  if [[ $mode == whole ]]; then
    differing=$(pixels_differing "$work/captures/$name.expected.png" "$work/captures/$name.png")
    limit=0
  else
    differing=$(differing_fuzzy "$work/captures/$name.expected.png" "$work/captures/$name.png")
    limit=$((W * H * MAX_DIFFERING_PERMILLE / 1000))
  fi
  against_other=$(differing_fuzzy "$work/captures/$name.other.png" "$work/captures/$name.png")
  if ((differing > limit)); then
    compare "$work/captures/$name.expected.png" "$work/captures/$name.png" "$work/captures/$name.diff.png" 2>/dev/null
    fail "$name: ${W}x${H}, $mode scaling: $differing pixels differ (at most $limit may); see $work/captures/$name.diff.png"
  elif ((against_other <= W * H / 10)); then
    fail "$name: the capture is as near to $other scaling ($against_other pixels differ) as to $mode"
  else
    echo "ok: $name: ${W}x${H}, $mode scaling: $differing pixels differ (at most $limit); $other scaling would differ in $against_other"
  fi
}

# Ctrl+Q, then the scaling the settings file remembers.
quit_and_check_memory() {
  local wanted=$1
  xdotool key ctrl+q
  wait_reader_exit || { failures=$((failures + 1)); return; }
  ((READER_EXIT == 0)) || fail "the reader ended with $READER_EXIT"
  if ! grep -qx "scaling = $wanted" "$settings_file" 2>/dev/null; then
    fail "the settings file does not remember 'scaling = $wanted':"
    cat "$settings_file" 2>/dev/null
  else
    echo "ok: the settings file remembers 'scaling = $wanted'"
  fi
}

start_xvfb 1920x1080x24 || exit 1

# 1. --scaling whole.
start_reader "$work/window" bash -c 'exec "$0" --scaling whole'
find_window || { cat "$work/window/reader.err"; exit 1; }
run_window_tour "$work/menu.steps" "$work/vxplay" "$work/captures" || { cat "$work/window/reader.err"; exit 1; }
check_window whole option-whole
quit_and_check_memory whole

# 2. The remembered scaling, then Alt+S. The pointer is put out of the way first, where the first
# window left it: the new window starts as the first did, with the pointer outside it.
xdotool mousemove 1919 1079
start_reader "$work/window"
find_window || { cat "$work/window/reader.err"; exit 1; }
run_window_tour "$work/menu.steps" "$work/vxplay" "$work/captures" || { cat "$work/window/reader.err"; exit 1; }
check_window whole remembered-whole
xdotool key alt+s
check_window fit after-alt-s
quit_and_check_memory fit

# Waits until the window shows vxplay's shot NAME fitted to W x H (within the tolerance), leaving the
# capture in captures/CAPTURE.png.
wait_for_fitted() {
  local name=$1 capture_name=$2 menu_shot=$shot deadline=$((SECONDS + STEP_TIMEOUT_S))
  shot="$work/vxplay/$name.png"
  expected_picture "$shot" "$W" "$H" fit "$work/captures/$capture_name.expected.png"
  shot=$menu_shot
  until capture "$work/captures/$capture_name.png" &&
    (($(differing_fuzzy "$work/captures/$capture_name.expected.png" "$work/captures/$capture_name.png") <= W * H * MAX_DIFFERING_PERMILLE / 1000)); do
    ((SECONDS < deadline)) || { fail "the window did not show $name fitted to ${W}x${H}"; return 1; }
    sleep 0.1
  done
}

# 3. --window 1000x700. The display question is answered by the option, so the window's steps are the
# menu's without its key; the title is awaited as the window fits it, then clicked away.
xdotool mousemove 1919 1079
grep -v '^key 0$' "$work/menu.steps" | sed -e '/^window /d' -e '/^shot /,$d' >"$work/sized.steps"
echo "window $W $H" >>"$work/sized.steps"
start_reader "$work/window" bash -c 'exec "$0" --window 1000x700'
find_window || { cat "$work/window/reader.err"; exit 1; }
if run_window_tour "$work/sized.steps" "" "$work/captures"; then
  wait_for_fitted title sized-title
  # Now past the display set-up: the window keeps its size (check_window resizes it to the same).
  [[ $(window_size) == "$W $H" ]] || fail "--window 1000x700: after the display set-up the window is $(window_size)"
  xdotool mousemove --window "$WINDOW" $((W / 2)) $((H / 2)) click 1
  # The menu drawn with its pointer put back, before the pointer moves on (as vxplay's shots were).
  wait_for_fitted menu-1-pointer-reset sized-menu-pointer-reset
  check_window fit window-option
  xdotool key ctrl+q
  wait_reader_exit || failures=$((failures + 1))
else
  cat "$work/window/reader.err"
  fail "--window 1000x700: the window did not become ${W}x${H}"
fi
stop_reader

# 4. A window larger than the desktop holds: refused before anything starts.
mkdir -p "$work/large"
cp "$issue" "$work/large/"
(cd "$work/large" && window_leak_options && SDL_VIDEODRIVER=x11 timeout 20 "./RO#44.EXE" --window 4000x3000 </dev/null >large.out 2>large.err)
code=$?
if ((code != 2)) || ! grep -q "1920x1016" "$work/large/large.err" || ! grep -q -- "--help" "$work/large/large.err"; then
  fail "--window 4000x3000 on a 1920x1080 desktop: exit code $code, said: $(cat "$work/large/large.err")"
elif [[ -e "$work/large/KALVORIN.MOD" ]]; then
  fail "--window 4000x3000 started the reader: it wrote its music"
else
  echo "ok: --window 4000x3000 is refused with exit code 2: $(head -n 1 "$work/large/large.err")"
fi

((failures == 0)) || { echo "Captures are kept in $work/captures"; exit 1; }
echo "PASS: --scaling whole reaches the window (1x, centred, at ${W}x${H}); the scaling is remembered and Alt+S's change too; --window ${W}x${H} opens a window of that size with the fitted picture, and a size beyond the desktop is refused"
