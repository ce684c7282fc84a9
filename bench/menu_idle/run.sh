#!/usr/bin/env bash
# The CPU the reader uses in its window while it waits on the first menu for a click: without music,
# and with module 1 playing through SDL's disk audio driver in the Amiga 500 style (libopenmpt's filter
# emulation) and with sinc interpolation; beside the anchor, a busy poll of SDL's event queue in a
# window. Each is measured over the same wall time on one virtual X server, in percent of one core (the
# scheduler's CPU time of every thread, from /proc).
# Usage: bench/menu_idle/run.sh BUILD_DIR [seconds]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [seconds]}" && pwd)
seconds=${2:-5}
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"

if tool=$(missing_window_tool); then echo "menu_idle: $tool is not installed" >&2; exit 1; fi
for program in bin/vxplay bin/busy_poll_anchor "issue/RO#44.EXE"; do
  [[ -x $build/$program ]] || { echo "menu_idle: $build/$program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'stop_reader; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1280x1024x24 || exit 1

write_menu_steps >"$work/no-music.steps"
# With music: the window test's tour up to its first menu (its first replay style is the Amiga 500's),
# and the same with the third style, sinc interpolation.
sed -n '1,/^shot menu-1[[:space:]]*$/p' "$root/tests/e2e/tour.steps" >"$work/music.steps"
sed -e 's/^key 1\( *# the first replay style\)/key 3\1/' "$work/music.steps" >"$work/music-sinc.steps"
grep -q '^key 3' "$work/music-sinc.steps" || { echo "menu_idle: no replay style step in the tour" >&2; exit 1; }

# CPU time of every thread of process $1 so far, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.0f", ns }'; }
now() { date +%s.%N; }

# Brings the reader to the first menu with the steps in $1, measures its CPU for $seconds, then quits.
# Sets RESULT to the percentage of one core; with music, also whether sound was written meanwhile.
measure_menu_wait() {
  local name=$1 folder="$work/$1" ns0 ns1 t0 t1 audio0 audio1
  mkdir -p "$folder/vxplay" "$folder/window" "$folder/captures"
  cp "$build/issue/RO#44.EXE" "$folder/vxplay/"
  cp "$build/issue/RO#44.EXE" "$folder/window/"
  steps_to_vxplay_script "$folder.steps" >"$folder/steps.vxplay"
  (cd "$folder/vxplay" && "$build/bin/vxplay" --script ../steps.vxplay >/dev/null 2>&1)
  start_reader "$folder/window"
  find_window || return 1
  run_window_tour "$folder.steps" "$folder/vxplay" "$folder/captures" || return 1
  audio0=$(audio_bytes)
  ns0=$(cpu_ns "$READER_PID")
  t0=$(now)
  sleep "$seconds"
  ns1=$(cpu_ns "$READER_PID")
  THREADS=$(awk '/^Threads:/ { print $2 }' "/proc/$READER_PID/status")
  t1=$(now)
  audio1=$(audio_bytes)
  xdotool mousemove --window "$WINDOW" 376 450 click 1
  wait_reader_exit || return 1
  RESULT=$(awk -v d="$((ns1 - ns0))" -v t0="$t0" -v t1="$t1" -v threads="$THREADS" \
    'BEGIN { printf "%6.2f %%  (%d threads)", 100 * d / 1e9 / (t1 - t0), threads }')
  if [[ $name == music* ]]; then
    if sound_between "$audio0" "$audio1"; then RESULT+="  (sound written meanwhile)"; else RESULT+="  (NO sound written)"; fi
  fi
}

echo "menu_idle: the reader's window on the first menu, waiting for a click, ${seconds} s each (% of one core)"
measure_menu_wait no-music || exit 1
printf '  %-44s %s\n' "RO#44.EXE, no music" "$RESULT"
measure_menu_wait music || exit 1
printf '  %-44s %s\n' "RO#44.EXE, module 1, Amiga 500 (disk audio)" "$RESULT"
measure_menu_wait music-sinc || exit 1
printf '  %-44s %s\n' "RO#44.EXE, module 1, sinc (disk audio)" "$RESULT"
anchor=$(SDL_VIDEODRIVER=x11 "$build/bin/busy_poll_anchor" "$seconds") || exit 1
printf '  %-44s %6.2f %%\n' "anchor: busy poll of SDL's event queue" "$anchor"
