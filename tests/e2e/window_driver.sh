# shellcheck shell=bash
# Drives the reader's SDL window on a virtual X server of its own: starts the server and the reader,
# turns a list of tour steps (tour.steps) into a vxplay script or into real keys and clicks, captures
# the window and waits for it to settle. Sourced by the window test and by the window benchmarks.
#
# State it keeps: XVFB_PID, DISPLAY, READER_PID, WINDOW (the X window id), AUDIO_FILE.

STEP_TIMEOUT_S=${STEP_TIMEOUT_S:-60}

driver_fail() {
  echo "FAIL: $*" >&2
  return 1
}

# The tools the window run needs; prints the first one missing.
missing_window_tool() {
  local tool
  for tool in Xvfb xdotool import convert compare identify; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool"; return 0; }
  done
  return 1
}

# The step lines of FILE without comments and blank lines, one "command arguments" a line.
tour_steps() {
  local line
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    line=$(echo "$line" | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//')
    [[ -n $line ]] && echo "$line"
  done <"$1"
}

# The vxplay script of the tour in FILE: the input as it is, each shot as a PNG file, the window's own
# checks left out.
steps_to_vxplay_script() {
  local cmd args
  while read -r cmd args; do
    case $cmd in
      key | esc-down | esc-up | move | click | frames | wheel-up | wheel-down) echo "$cmd${args:+ $args}" ;;
      shot) echo "shot $args.png" ;;
    esac
  done < <(tour_steps "$1")
}

# The value of the tour's `exit` step (0 when it has none).
tour_exit_code() {
  local cmd args code=0
  while read -r cmd args; do [[ $cmd == exit ]] && code=$args; done < <(tour_steps "$1")
  echo "$code"
}

# Plays the tour STEPS in vxplay in FOLDER (made, with ISSUE copied into it), through the script it
# writes to SCRIPT: the shots it leaves in FOLDER are what a window or page must show. Fails, saying
# why, when vxplay does not end with the tour's exit code.
# Usage: vxplay_tour VXPLAY ISSUE STEPS FOLDER SCRIPT
vxplay_tour() {
  local vxplay=$1 issue=$2 steps=$3 folder=$4 script=$5 expected status
  mkdir -p "$folder"
  cp "$issue" "$folder/"
  steps_to_vxplay_script "$steps" >"$script"
  script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
  expected=$(tour_exit_code "$steps")
  (cd "$folder" && "$vxplay" --script "$script" >vxplay.out 2>vxplay.err)
  status=$?
  if [[ $status != "$expected" ]]; then
    echo "FAIL: vxplay ended $(basename "$steps") with $status, not $expected:"
    cat "$folder/vxplay.err"
    return 1
  fi
}

# Starts Xvfb with one screen of the size given (e.g. 1280x1024x24) and sets DISPLAY.
start_xvfb() {
  local display_file tries=0
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$display_file" 2>/dev/null &
  XVFB_PID=$!
  # Xvfb writes its display number once it accepts clients.
  while [[ ! -s $display_file ]]; do
    tries=$((tries + 1))
    if ((tries > 200)) || ! kill -0 "$XVFB_PID" 2>/dev/null; then
      rm -f "$display_file"
      driver_fail "Xvfb did not start"
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}

# In a sanitizer build: the window links the system's X, D-Bus and GL libraries, whose allocations
# still held at exit LeakSanitizer would report as ours. Every other test checks our own leaks.
window_leak_options() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Starts the issue in FOLDER in a window; its output goes to FOLDER/reader.out and reader.err. The
# music goes to FOLDER/audio.raw through SDL's disk driver unless SDL_AUDIODRIVER is set. Any words
# after FOLDER are put in front of the reader's command (a measuring wrapper, or wine). SDL's video
# driver is x11 unless READER_VIDEO_DRIVER names another (windows, for the Windows reader under Wine).
start_reader() {
  local folder=$1
  shift
  AUDIO_FILE="$folder/audio.raw"
  (
    cd "$folder" || exit 1
    export SDL_VIDEODRIVER="${READER_VIDEO_DRIVER:-x11}"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-disk}"
    export SDL_DISKAUDIOFILE="$AUDIO_FILE"
    window_leak_options
    exec "$@" "./RO#44.EXE" </dev/null >reader.out 2>reader.err
  ) &
  READER_PID=$!
}

stop_reader() {
  if [[ -n ${READER_PID:-} ]] && kill -0 "$READER_PID" 2>/dev/null; then
    kill "$READER_PID" 2>/dev/null
    wait "$READER_PID" 2>/dev/null
  fi
  READER_PID=
}

stop_xvfb() {
  if [[ -n ${XVFB_PID:-} ]]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  XVFB_PID=
}

# True while the reader runs; once it has ended, READER_END says how.
reader_running() {
  kill -0 "$READER_PID" 2>/dev/null && return 0
  local code
  wait "$READER_PID"
  code=$?
  if ((code > 128)); then READER_END="signal $((code - 128))"; else READER_END="exit code $code"; fi
  return 1
}

# Waits for the reader's window and gives it the keyboard.
find_window() {
  local deadline=$((SECONDS + STEP_TIMEOUT_S))
  WINDOW=
  while [[ -z $WINDOW ]]; do
    kill -0 "$READER_PID" 2>/dev/null || { driver_fail "the reader ended before its window appeared"; return 1; }
    ((SECONDS < deadline)) || { driver_fail "no window within ${STEP_TIMEOUT_S} s"; return 1; }
    WINDOW=$(xdotool search --onlyvisible --name '^VORTAMELLIX' 2>/dev/null | head -n 1)
    [[ -n $WINDOW ]] || sleep 0.1
  done
  xdotool mousemove --window "$WINDOW" 320 240
  xdotool windowfocus --sync "$WINDOW"
}

window_size() {  # prints W H
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
  echo "$WIDTH $HEIGHT"
}

# Captures the window into OUT; with a size WxH, scaled to it (nearest neighbour) when it differs.
capture() {
  local out=$1 size=${2:-}
  # A window that goes away under import can leave it waiting: it gets a time limit.
  timeout 20 import -window "$WINDOW" "png:$out" 2>/dev/null || { driver_fail "cannot capture window $WINDOW"; return 1; }
  if [[ -n $size && $(identify -format '%wx%h' "png:$out") != "$size" ]]; then
    convert "png:$out" -sample "$size!" "png:$out"
  fi
}

# The number of pixels in which two pictures of the same size differ.
pixels_differing() {
  compare -metric AE "png:$1" "png:$2" null: 2>&1 | awk '{ printf "%d", $1 }'
}

# Waits until two captures in a row are the same, and leaves the last in OUT.
settle() {
  local out=$1 previous="$1.previous" deadline=$((SECONDS + STEP_TIMEOUT_S))
  capture "$previous" || return 1
  while ((SECONDS < deadline)); do
    sleep 0.25
    capture "$out" || return 1
    if [[ $(pixels_differing "$previous" "$out") == 0 ]]; then
      rm -f "$previous"
      return 0
    fi
    mv "$out" "$previous"
  done
  driver_fail "the window kept changing for ${STEP_TIMEOUT_S} s"
}

# Waits until the window shows the picture EXPECTED (scaled back to its size), leaving the capture in
# OUT; on a timeout, OUT.diff.png shows where the last capture differs.
wait_for_picture() {
  local expected=$1 out=$2 size differing deadline=$((SECONDS + STEP_TIMEOUT_S))
  size=$(identify -format '%wx%h' "$expected")
  while :; do
    reader_running || { driver_fail "the reader ended ($READER_END) while waiting for $(basename "$expected")"; return 1; }
    capture "$out" "$size" || return 1
    differing=$(pixels_differing "$expected" "$out")
    [[ $differing == 0 ]] && return 0
    if ((SECONDS >= deadline)); then
      compare "$expected" "$out" "$out.diff.png" 2>/dev/null
      driver_fail "$(basename "$out"): $differing pixels differ from $(basename "$expected") after ${STEP_TIMEOUT_S} s (see $out.diff.png)"
      return 1
    fi
    sleep 0.1
  done
}

# The X key name of a vxplay key.
keysym() {
  case $1 in
    esc) echo Escape ;;
    enter) echo Return ;;
    space) echo space ;;
    tab) echo Tab ;;
    backspace) echo BackSpace ;;
    pgdn) echo Next ;;
    pgup) echo Prior ;;
    up | down | left | right) echo "${1^}" ;;
    ctrl-?) echo "ctrl+${1#ctrl-}" ;;
    *) echo "$1" ;;
  esac
}

audio_bytes() { stat -c %s "$AUDIO_FILE" 2>/dev/null || echo 0; }

# True when bytes FROM..TO of the audio file hold a nonzero sample.
sound_between() {
  local from=$1 to=$2
  ((to > from)) || return 1
  [[ $(tail -c +"$((from + 1))" "$AUDIO_FILE" | head -c "$((to - from))" | tr -d '\000' | head -c 1 | wc -c) -gt 0 ]]
}

# Runs the tour in STEPS in the window. With EXPECTED (a folder of vxplay's shots) every shot must
# match; without it each shot is captured once the window settles. Captures go to OUT. A function
# named tour_step_hook, when defined, is called after each step with the step's words.
run_window_tour() {
  local steps=$1 expected=$2 out=$3 cmd args sound_from=
  while read -r -u 3 cmd args; do
    case $cmd in
      key) xdotool key "$(keysym "$args")" ;;
      wheel-up) xdotool click 4 ;;
      wheel-down) xdotool click 5 ;;
      esc-down) xdotool keydown Escape ;;
      esc-up) xdotool keyup Escape ;;
      move) read -r x y <<<"$args"; xdotool mousemove --window "$WINDOW" "$x" "$y" ;;
      click)
        read -r x y <<<"$args"
        xdotool mousemove --window "$WINDOW" "$x" "$y"
        xdotool click 1
        ;;
      frames) sleep "$(awk -v n="$args" 'BEGIN { printf "%.3f", n / 60 }')" ;;
      settle) settle "$out/settled.png" || return 1 ;;
      shot)
        if [[ -n $expected ]]; then
          wait_for_picture "$expected/$args.png" "$out/$args.png" || return 1
        else
          settle "$out/$args.png" || return 1
        fi
        ;;
      window)
        local deadline=$((SECONDS + STEP_TIMEOUT_S)) size
        while size=$(window_size) && [[ $size != "$args" ]]; do
          ((SECONDS < deadline)) || { driver_fail "the window is $size, not $args"; return 1; }
          sleep 0.1
        done
        ;;
      sound-from) sound_from=$(audio_bytes) ;;
      sound-to)
        local sound_to
        sound_to=$(audio_bytes)
        sound_between "${sound_from:-0}" "$sound_to" ||
          { driver_fail "no sound written between bytes ${sound_from:-0} and $sound_to of $AUDIO_FILE"; return 1; }
        ;;
      saved | exit) ;;
      *) driver_fail "unknown tour step: $cmd $args"; return 1 ;;
    esac
    if declare -F tour_step_hook >/dev/null; then tour_step_hook "$cmd" "$args" || return 1; fi
  done 3< <(tour_steps "$steps")
}

# Waits for the reader to end and sets READER_EXIT to its exit code (not in a subshell: only this
# shell can wait for its child).
wait_reader_exit() {
  local deadline=$((SECONDS + STEP_TIMEOUT_S))
  READER_EXIT=
  while kill -0 "$READER_PID" 2>/dev/null; do
    ((SECONDS < deadline)) || { driver_fail "the reader still runs ${STEP_TIMEOUT_S} s after the last step"; return 1; }
    sleep 0.1
  done
  wait "$READER_PID"
  READER_EXIT=$?
  READER_PID=
}

# The steps from the music question to the first menu page, without music, with the pointer at screen
# pixel (630, 476): where the window tests and benchmarks start.
write_menu_steps() {
  cat <<'STEPS'
key n
key 0
window 640 480
shot title
click 320 240
shot menu-1-pointer-reset
move 630 476
shot menu-1
STEPS
}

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
# (630, 476) of the picture, where the menu steps' shot has it.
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

# Writes to OUT what a W x H window must show of vxplay's SHOT with the scaling MODE: whole-number
# scaling by the nearest neighbour; fitting as the window does it, a whole-number pre-scale by the
# nearest neighbour, then a linear step to the largest 4:3 rectangle, centred on black.
expected_picture() {
  local shot=$1 w=$2 h=$3 mode=$4 out=$5 x0 y0 pw ph kx ky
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
