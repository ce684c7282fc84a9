#!/usr/bin/env bash
# The CPU of music: the reader in its window waiting on the first menu with module 1 playing, in each
# replay style at 22,050 and 48,000 Hz, through SDL's dummy audio driver (it takes the sound at the
# replay rate and plays it nowhere); beside the anchor, openmpt123 (Debian's player around the same
# libopenmpt) rendering the same module with the same settings to a null output: its raw samples
# written to a pipe and thrown away. Both are given in percent of one core while a second of sound
# plays: the reader's CPU over its wall time, openmpt123's CPU over the seconds of sound it rendered.
# A second anchor is a bare SDL audio device on the same driver, fed silence (bare_audio_device): what
# any player pays to hand its sound to the device, which openmpt123's pipe does not pay. The reader is
# compared with openmpt123 and with openmpt123 plus that device; what is left beside both is what the
# reader spends beside libopenmpt and the device (its window's waits, the conversion to 16 bits). The reader's time is the scheduler's CPU time of every
# thread, from /proc; openmpt123's its user + system time.
# Usage: bench/music/run.sh BUILD_DIR [seconds]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [seconds]}" && pwd)
seconds=${2:-8}
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"

if tool=$(missing_window_tool); then echo "music: $tool is not installed" >&2; exit 1; fi
command -v openmpt123 >/dev/null || { echo "music: openmpt123 is not installed" >&2; exit 1; }
module="$build/issue-generated/music/one.mod"
for file in "issue/RO#44.EXE" issue-generated/music/one.mod; do
  [[ -e $build/$file ]] || { echo "music: $build/$file is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'stop_reader; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1280x1024x24 || exit 1

# The tour up to its first menu with the rate's and the style's keys of the music set-up.
menu_steps() {
  local rate_key=$1 style_key=$2
  sed -n '1,/^shot menu-1[[:space:]]*$/p' "$root/tests/e2e/tour.steps" |
    sed -e "s/^key 1\( *# the first replay rate\)/key $rate_key\1/" \
        -e "s/^key 1\( *# the first replay style\)/key $style_key\1/" |
    grep -v '^sound-from'
}

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.0f", ns }'; }
now() { date +%s.%N; }

# The reader's share of a core on the menu with the set-up keys given.
reader_percent() {
  local folder="$work/reader-$1-$2" ns0 ns1 t0 t1
  mkdir -p "$folder/vxplay" "$folder/window" "$folder/captures"
  cp "$build/issue/RO#44.EXE" "$folder/vxplay/"
  cp "$build/issue/RO#44.EXE" "$folder/window/"
  menu_steps "$1" "$2" >"$folder.steps"
  # vxplay's shots are the pictures each step waits for: the measurement starts once the menu is on
  # screen, not while a fade still runs (a window that only settled could be caught on a black
  # screen between the title and the menu).
  steps_to_vxplay_script "$folder.steps" >"$folder/steps.vxplay"
  (cd "$folder/vxplay" && "$build/bin/vxplay" --script ../steps.vxplay >/dev/null 2>&1)
  SDL_AUDIODRIVER=dummy start_reader "$folder/window"
  find_window || return 1
  run_window_tour "$folder.steps" "$folder/vxplay" "$folder/captures" || return 1
  sleep 1  # the first buffers
  ns0=$(cpu_ns "$READER_PID")
  t0=$(now)
  sleep "$seconds"
  ns1=$(cpu_ns "$READER_PID")
  t1=$(now)
  xdotool mousemove --window "$WINDOW" 376 450 click 1
  wait_reader_exit || return 1
  awk -v d="$((ns1 - ns0))" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.3f", 100 * d / 1e9 / (t1 - t0) }'
}

# openmpt123's share of a core a second of sound, rendering module 1 three times over.
openmpt_percent() {
  local rate=$1 style=$2 options=(--samplerate "$rate" --stereo 100 --channels 2 --float)
  case $style in
    amiga_500) options+=(--ctl render.resampler.emulate_amiga=1 --ctl render.resampler.emulate_amiga_type=a500) ;;
    amiga_1200) options+=(--ctl render.resampler.emulate_amiga=1 --ctl render.resampler.emulate_amiga_type=a1200) ;;
    sinc) options+=(--ctl render.resampler.emulate_amiga=0 --filter 8) ;;
    none) options+=(--ctl render.resampler.emulate_amiga=0 --filter 1) ;;
  esac
  /usr/bin/time -f '%U %S' -o "$work/time" openmpt123 -q --batch --repeat 2 --stdout "${options[@]}" "$module" \
    2>/dev/null | wc -c >"$work/bytes" || return 1
  awk -v bytes="$(cat "$work/bytes")" -v rate="$rate" -v u="$(cut -d' ' -f1 "$work/time")" -v s="$(cut -d' ' -f2 "$work/time")" \
    'BEGIN { sound = bytes / (rate * 2 * 4); if (sound <= 0) exit 1; printf "%.3f", 100 * (u + s) / sound }'
}

echo "music: module 1 on the first menu, ${seconds} s each (% of one core while a second of sound plays)"
printf '  %-24s %10s %10s %10s %10s %8s %8s\n' "replay style, rate" "RO#44.EXE" "openmpt123" "+device" "beside" "ratio" "ratio+"
styles=(amiga_500 amiga_1200 sinc none)
worst_ratio=0
worst_device_ratio=0
worst_beside=0
for rate_key in 1 3; do
  rate=$([[ $rate_key == 1 ]] && echo 22050 || echo 48000)
  device=$(SDL_AUDIODRIVER=dummy "$build/bin/bare_audio_device" "$rate" "$seconds") ||
    { echo "music: the bare audio device failed" >&2; exit 1; }
  for style_key in 1 2 3 4; do
    style=${styles[$((style_key - 1))]}
    ours=$(reader_percent "$rate_key" "$style_key") || { echo "music: the reader's run failed" >&2; exit 1; }
    anchor=$(openmpt_percent "$rate" "$style") || { echo "music: openmpt123 failed" >&2; exit 1; }
    read -r with_device beside ratio device_ratio < <(awk -v o="$ours" -v a="$anchor" -v d="$device" \
      'BEGIN { printf "%.3f %.3f %.2f %.2f", a + d, o - a - d, (a > 0 ? o / a : 0), o / (a + d) }')
    printf '  %-24s %8s %% %8s %% %8s %% %8s %% %7sx %7sx\n' "$style, $rate Hz" "$ours" "$anchor" "$with_device" "$beside" \
      "$ratio" "$device_ratio"
    worst_ratio=$(awk -v w="$worst_ratio" -v r="$ratio" 'BEGIN { print (r > w ? r : w) }')
    worst_device_ratio=$(awk -v w="$worst_device_ratio" -v r="$device_ratio" 'BEGIN { print (r > w ? r : w) }')
    worst_beside=$(awk -v w="$worst_beside" -v b="$beside" 'BEGIN { print (b > w ? b : w) }')
  done
  printf '  %-24s %8s %%\n' "bare device, $rate Hz" "$device"
done
printf '  the most the reader is above: %.2fx openmpt123, %.2fx openmpt123 with the device; beside both at most %.3f %% of a core\n' \
  "$worst_ratio" "$worst_device_ratio" "$worst_beside"
