#!/usr/bin/env bash
# vxplay.exe under Wine against the Linux vxplay: the README's tour (docs/tour.vxplay) and a few
# hundred seeded random clicks (the soak's generator, with a shot every 25 lines), each with a trace
# and the music as a WAV file. Every file the two runs leave (shots, trace, WAV, saved files) must be
# the same bytes. Ctrl+C ends both in order.
#
# Usage: vxplay_windows_test.sh VXPLAY VX_SOAK ISSUE_FOLDER WINDOWS_FOLDER BUILD WORK_FOLDER [CLICKS]
# Exits 77 (skipped) until `make windows` has built the Windows programs.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"

vxplay=${1:?usage: vxplay_windows_test.sh VXPLAY VX_SOAK ISSUE_FOLDER WINDOWS_FOLDER BUILD WORK_FOLDER [CLICKS]}
vx_soak=${2:?}
linux_issue="${3:?}/RO#44.EXE"
windows=${4:?}
build=${5:?}
work=${6:?}
clicks=${7:-300}

start_windows_test "$windows" "$build" "$work"

# Runs SCRIPT with the Linux vxplay in WORK/NAME/linux and with vxplay.exe in WORK/NAME/windows, each
# over its own system's issue, and compares what they leave.
compare_runs() {
  local name=$1 script=$2 linux=$work/$1/linux win=$work/$1/windows status_linux status_windows file
  mkdir -p "$linux" "$win"
  cp "$linux_issue" "$linux/"
  cp "$windows/issue/RO#44.EXE" "$win/"
  (cd "$linux" && "$vxplay" --script "$script" --trace trace.txt --audio music.wav >stdout.txt 2>stderr.txt)
  status_linux=$?
  (cd "$win" && SDL_AUDIODRIVER=dummy wine "$windows/vxplay.exe" --script "$script" --trace trace.txt \
    --audio music.wav >stdout.txt 2>stderr.txt)
  status_windows=$?
  [[ $status_linux == "$status_windows" ]] ||
    fail "$name: vxplay ended with $status_linux, vxplay.exe with $status_windows: $(cat "$win/stderr.txt")"
  # The same files, apart from the issue itself (an ELF and a PE reader); each the same bytes.
  local linux_files windows_files
  linux_files=$(cd "$linux" && ls | grep -v '^RO#44.EXE$')
  windows_files=$(cd "$win" && ls | grep -v '^RO#44.EXE$')
  [[ $linux_files == "$windows_files" ]] ||
    fail "$name: the runs left different files: $(diff <(echo "$linux_files") <(echo "$windows_files") | tr '\n' ' ')"
  local compared=0
  while read -r file; do
    [[ -f $win/$file ]] || continue
    if cmp -s "$linux/$file" "$win/$file"; then
      compared=$((compared + 1))
    else
      fail "$name: $file differs ($(cmp "$linux/$file" "$win/$file" 2>&1 | head -n 1))"
    fi
  done <<<"$linux_files"
  grep -q . "$linux/trace.txt" || fail "$name: the trace is empty"
  echo "$name: $compared files the same bytes (shots $(ls "$linux" | grep -c '\.png$'), trace, WAV, saved files)"
}

compare_runs tour "$here/../../docs/tour.vxplay"

# The soak's clicks for the demo issue, with a shot after every 25th line of the script.
mkdir -p "$work/soak-script"
"$vx_soak" "$vxplay" "$linux_issue" "$work/soak-script" "$clicks" 26 >"$work/soak-script/summary.txt" ||
  fail "vx_soak did not end with code 0: $(cat "$work/soak-script/summary.txt")"
awk '{ print } NR % 25 == 0 && !/^#/ { printf "shot soak-%03d.png\n", NR / 25 }' "$work/soak-script/soak-script.txt" \
  >"$work/soak.vxplay"
compare_runs "soak-$clicks" "$work/soak.vxplay"

# Ctrl+C at the menu while the script lets time pass: Wine turns SIGINT into the console's Ctrl+C
# event. Both end in order (the pointer hidden, the palette faded, text mode) with the Linux code
# 130, trace the same events from "close requested" on (their frame counts differ: the signal comes
# in real time) and leave the same files, no temporary one among them.
interrupt_run() {  # FOLDER COMMAND...
  local folder=$1 pid deadline=$((SECONDS + 30))
  shift
  (cd "$folder" && exec "$@" --script ../interrupt.vxplay --trace trace.txt >stdout.txt 2>stderr.txt) &
  pid=$!
  until grep -q '^[0-9]* shot menu.png$' "$folder/trace.txt" 2>/dev/null; do
    ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null || { fail "$folder: the menu was not reached"; kill "$pid"; return 1; }
    sleep 0.05
  done
  sleep 0.2
  kill -INT "$pid"
  wait "$pid"
}
mkdir -p "$work/interrupt/linux" "$work/interrupt/windows"
{
  printf 'key n\nkey 0\nclick 320 240\nshot menu.png\n'
  for _ in $(seq 100); do echo "frames 100000000"; done
} >"$work/interrupt/interrupt.vxplay"
cp "$linux_issue" "$work/interrupt/linux/"
cp "$windows/issue/RO#44.EXE" "$work/interrupt/windows/"
interrupt_run "$work/interrupt/linux" "$vxplay"
status_linux=$?
SDL_AUDIODRIVER=dummy interrupt_run "$work/interrupt/windows" wine "$windows/vxplay.exe"
status_windows=$?
[[ $status_linux == 130 && $status_windows == 130 ]] ||
  fail "Ctrl+C: vxplay ended with $status_linux, vxplay.exe with $status_windows, not 130: $(cat "$work/interrupt/windows/stderr.txt")"
after_close() { sed -n '/^[0-9]* close requested$/,$p' "$1/trace.txt" | sed 's/^[0-9]* //'; }
after_close "$work/interrupt/linux" >"$work/interrupt/linux.events"
after_close "$work/interrupt/windows" >"$work/interrupt/windows.events"
[[ $(tail -n 2 "$work/interrupt/linux.events" | tr '\n' ' ') == "mode text exit 130 " ]] ||
  fail "Ctrl+C: the Linux vxplay's trace does not end in text mode with exit 130: $(tail -n 2 "$work/interrupt/linux.events" | tr '\n' ' ')"
cmp -s "$work/interrupt/linux.events" "$work/interrupt/windows.events" &&
  echo "Ctrl+C: both ended with 130 after $(wc -l <"$work/interrupt/linux.events") events traced alike from the close request" ||
  fail "Ctrl+C: vxplay.exe traced other events after the close request: $(diff "$work/interrupt/linux.events" "$work/interrupt/windows.events" | head -n 4 | tr '\n' ' ')"
[[ $(cd "$work/interrupt/linux" && ls -A | grep -v '^RO#44.EXE$') == "$(cd "$work/interrupt/windows" && ls -A | grep -v '^RO#44.EXE$')" ]] ||
  fail "Ctrl+C: the runs left different files: $(ls -A "$work/interrupt/windows" | tr '\n' ' ')"

((failures == 0)) || exit 1
echo "PASS: vxplay.exe under Wine leaves the Linux vxplay's bytes for the tour and $clicks random clicks, and ends in order on Ctrl+C"
