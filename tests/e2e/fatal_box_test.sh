#!/usr/bin/env bash
# A fatal error in the window (the intro module's blob damaged, found right after the music
# question): the reason appears in a message box over the window, the reader waits for it to be
# closed and then ends with exit code 3 and the same line on standard error. With VX_NO_MESSAGE_BOX
# set it ends at once, without a box.
# Usage: fatal_box_test.sh VXTOOL ISSUE-FOLDER SCRATCH
set -uo pipefail
vxtool=$1 issue=$2 scratch=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_driver.sh
source "$here/window_driver.sh"
for tool in Xvfb xdotool xwininfo; do command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }; done
STEP_TIMEOUT_S=30

rm -rf "$scratch"
mkdir -p "$scratch"
cp "$issue/RO#44.EXE" "$scratch/"
listing=$("$vxtool" list "$scratch/RO#44.EXE")
archive_start=$(sed -n 's/.* from byte \([0-9]*\),.*/\1/p' <<<"$listing")
module_offset=$(awk '$6 == "intro-module" {print $1}' <<<"$listing")
printf '\007' | dd of="$scratch/RO#44.EXE" bs=1 seek=$((archive_start + module_offset)) conv=notrunc status=none

fail() { echo "$1" >&2; exit 1; }
# The message box: a window of that name without the reader's window class.
message_box() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | awk '/"VORTAMELLIX #44": \(\)/ {print $1; exit}')
  [[ -n $id ]] && printf '%d\n' "$id"
}
wait_exit() {
  local deadline=$((SECONDS + STEP_TIMEOUT_S))
  while reader_running; do ((SECONDS < deadline)) || fail "the reader did not end"; sleep 0.1; done
}

start_xvfb 1024x768x24 || exit 1
trap 'stop_reader; stop_xvfb' EXIT

# With the box.
start_reader "$scratch"
find_window || exit 1
xdotool key --window "$WINDOW" n
deadline=$((SECONDS + STEP_TIMEOUT_S))
box=
while [[ -z $box ]]; do
  ((SECONDS < deadline)) || fail "no message box appeared; standard error: $(cat "$scratch/reader.err")"
  reader_running || fail "the reader ended ($READER_END) without a message box"
  box=$(message_box)
  [[ -n $box ]] || sleep 0.1
done
sleep 0.5
reader_running || fail "the reader did not wait for the box to be closed"
grep -qF "is damaged (blob at archive offset" "$scratch/reader.err" || fail "standard error: $(cat "$scratch/reader.err")"
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key --window "$box" Return
wait_exit
[[ $READER_END == "exit code 3" ]] || fail "with the box: $READER_END, expected exit code 3"

# Without it.
start_reader "$scratch" env VX_NO_MESSAGE_BOX=1
find_window || exit 1
xdotool key --window "$WINDOW" n
wait_exit
[[ $READER_END == "exit code 3" ]] || fail "without the box: $READER_END, expected exit code 3"
[[ $(grep -c . "$scratch/reader.err") == 1 ]] || fail "without the box, standard error: $(cat "$scratch/reader.err")"
[[ -z $(message_box) ]] || fail "a message box although VX_NO_MESSAGE_BOX is set"
echo "the fatal error in a message box over the window, then exit code 3; none with VX_NO_MESSAGE_BOX"
