#!/usr/bin/env bash
# REVERORA.EXE's picture on terminals of other terminfo entries than tmux's own, as TERM and
# COLORTERM name them: true colour where COLORTERM says so and a "-direct" entry exists (or TERM names
# one), the 256-colour palette where no "-direct" entry exists, one line where there are too few
# colours. The menu and the terminal's restoration are the same on each.
# Usage: terminal_types.sh ISSUE-FOLDER SCRATCH
set -euo pipefail
issue=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/terminal"
source "$(dirname "$0")/tmux_lib.sh"
t=$scratch/terminal
cp "$issue/RO#44.EXE" "$issue/REVERORA.EXE" "$t/"

true_colour='\x1b\[[0-9;]*38;2;[0-9]+;[0-9]+;[0-9]+[;m].*\x{2580}'
palette='\x1b\[[0-9;]*38;5;[0-9]+[;m].*\x{2580}'
cases=(
  # TERM            COLORTERM  what the picture is drawn with
  "xterm-256color   truecolor  $true_colour"
  "xterm-256color   24bit      $true_colour"
  "xterm-direct     -          $true_colour"
  "xterm-256color   -          $palette"
  "screen-256color  truecolor  $palette"
  "linux            truecolor  This terminal has 8 colours, too few for a picture; s saves it as VX44G005.PCX."
)
number=0
for row in "${cases[@]}"; do
  read -r term colorterm expected <<<"$row"
  [[ $colorterm == - ]] && colorterm=
  infocmp "$term" >/dev/null 2>&1 || { echo "terminfo has no $term"; exit 77; }
  number=$((number + 1))
  session=terminal-$number
  # The terminal library's mouse set-up on the Linux console keeps a few bytes until exit: no leak
  # check for that terminal in a sanitizer build.
  leaks=
  if [[ $term == linux ]]; then leaks=$(library_leaks_allowed); fi
  START_ENV="TERM=$term COLORTERM=$colorterm $leaks" start "$session" 80 25 "$t"
  wait_for "$session" "page 1/6"
  keys "$session" Down Down Down Enter
  wait_for "$session" "Napkelte   Esc back"
  sleep 0.3
  if [[ $expected == '\x1b'* ]]; then
    tmux_ capture-pane -p -e -t "$session" | grep -qP -- "$expected" ||
      fail "TERM=$term COLORTERM=$colorterm: the picture is not drawn with /$expected/" "$session"
    # True colour and the palette are told apart: the other kind is nowhere in the picture.
    other=$([[ $expected == "$true_colour" ]] && echo "$palette" || echo "$true_colour")
    tmux_ capture-pane -p -e -t "$session" | grep -qP -- "$other" &&
      fail "TERM=$term COLORTERM=$colorterm: the picture mixes /$other/ in" "$session"
  else
    wait_for "$session" "$expected"
  fi
  keys "$session" Escape q
  expect_end "$session" "$t" 0 "TERM=$term COLORTERM=$colorterm"
done
echo "pictures in true colour, in the 256-colour palette and as one line, by the terminal's terminfo entry"
