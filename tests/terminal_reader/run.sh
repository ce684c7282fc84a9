#!/usr/bin/env bash
# Runs the demo issue in a tmux terminal with no display: the music question and the unpacking
# message appear in the terminal as UTF-8, a typed "n" answers the question, and the VGA check then
# ends the program with its message and exit code 1.
# Usage: run.sh ISSUE-FOLDER SCRATCH
set -euo pipefail
issue=$1 scratch=$2
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$issue/RO#44.EXE" "$issue/REVERORA.EXE" "$scratch/"
session="vx-terminal-$$"
# The socket in a short folder of its own: a socket's path holds at most 107 bytes.
socket_folder=$(mktemp -d "${TMPDIR:-/tmp}/vx-tmux.XXXXXX")
socket="$socket_folder/socket"
tmux_() { tmux -u -S "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$socket_folder"' EXIT

tmux_ new-session -d -s "$session" -x 80 -y 25 \
  "cd '$scratch' && env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 ./RO#44.EXE; echo \$? >exit-code; sleep 30"

# Waits until the terminal shows `text` (up to 20 s); prints the screen when it never does.
wait_for() {
  for _ in $(seq 200); do
    if tmux_ capture-pane -p -t "$session" | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "the terminal never showed: $1" >&2
  tmux_ capture-pane -p -t "$session" >&2
  return 1
}

wait_for "VORTAMELLIX #44"
wait_for "Akarsz zenét? (I/N)"
wait_for "Megint viszonylag sokáig tart a föcím kirakása, szóval egy kicsit várni kell."
tmux_ send-keys -t "$session" x   # ignored
tmux_ send-keys -t "$session" n
wait_for "Hová rejtetted el a VGA kártyád? Nem találom!!!"
wait_for "Használd a karakteres olvasót:  REVERORA.EXE"
# After the message, on standard error, one line in English on how to start the character reader.
hint="Read the issue in this terminal with the character reader: ./REVERORA.EXE"
wait_for "$hint"
screen=$(tmux_ capture-pane -p -J -t "$session" | grep -v '^ *$')
[[ $(tail -n 1 <<<"$screen") == "$hint" ]] || { echo "the English line is not the last one:" >&2; echo "$screen" >&2; exit 1; }
[[ $(tail -n 2 <<<"$screen" | head -n 1) == *"Használd a karakteres olvasót:  REVERORA.EXE"* ]] ||
  { echo "the English line does not follow the message:" >&2; echo "$screen" >&2; exit 1; }
for _ in $(seq 100); do [[ -s "$scratch/exit-code" ]] && break; sleep 0.1; done
code=$(cat "$scratch/exit-code")
[[ "$code" == 1 ]] || { echo "exit code $code, expected 1" >&2; exit 1; }
# The modules were written before the check, with or without music.
for module in KALVORIN.MOD RO#44_1.MOD RO#44_2.MOD; do
  [[ -s "$scratch/$module" ]] || { echo "$module was not written" >&2; exit 1; }
done
echo "the text screens in a terminal, the VGA message, exit code 1"
