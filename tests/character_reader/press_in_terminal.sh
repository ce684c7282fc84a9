#!/usr/bin/env bash
# REVERORA.EXE in FOLDER on an 80x25 tmux terminal: waits for the menu, then takes each STEP in turn —
# a tmux key name to press, "wait:TEXT" to wait until the terminal shows TEXT, or "shot:NAME" to write
# what it shows into FOLDER/NAME — and waits for the reader to end. Prints its exit code; its standard error is left in FOLDER/stderr.txt and the last
# screen in FOLDER/screen.txt. Exits 77 without tmux.
# Usage: press_in_terminal.sh FOLDER STEP...
set -euo pipefail
folder=$(cd "$1" && pwd)
shift
scratch=$(mktemp -d)
source "$(dirname "$0")/tmux_lib.sh"
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

start reader 80 25 "$folder" "2>stderr.txt"
wait_for reader "page 1/6" >&2 || exit 1
for step in "$@"; do
  if [[ $step == wait:* ]]; then
    wait_for reader "${step#wait:}" >&2 || exit 1
  elif [[ $step == shot:* ]]; then
    screen_of reader >"$folder/${step#shot:}"
  else
    keys reader "$step"
  fi
done
code=$(wait_exit "$folder") || { screen_of reader >"$folder/screen.txt"; exit 1; }
screen_of reader >"$folder/screen.txt"
echo "$code"
