#!/usr/bin/env bash
# The reader without a display and with standard input that is no terminal, as a script runs it:
#  - keys come from the pipe: "i", the first sound output, rate and style; the VGA check then ends the
#    run with exit code 1, and standard error holds only the line on the character reader (no display
#    or sound library complaints, whether or not the machine has a sound card);
#  - standard input at its end (</dev/null) ends the music question through the orderly exit, and the
#    reason is the last line of the output, after the final text screen.
# Usage: piped_input.sh ISSUE-FOLDER SCRATCH
set -euo pipefail
issue=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$issue/RO#44.EXE" "$scratch/"
cd "$scratch"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR LANG=C.UTF-8)

status=0
{ for key in i 1 1 1 x; do printf '%s' "$key"; sleep 0.5; done; } |
  timeout 60 "${no_display[@]}" ./RO#44.EXE >screen.txt 2>errors.txt || status=$?
[[ $status == 1 ]] || { echo "keys from a pipe: exit code $status, expected 1" >&2; cat errors.txt >&2; exit 1; }
grep -qF "Hová rejtetted el a VGA kártyád? Nem találom!!!" screen.txt ||
  { echo "keys from a pipe: no VGA message in:" >&2; cat screen.txt >&2; exit 1; }
# Standard error holds one line: how to start the character reader.
[[ $(cat errors.txt) == "Read the issue in this terminal with the character reader: "*REVERORA.EXE ]] ||
  { echo "keys from a pipe: standard error holds more than the character reader's line:" >&2; cat errors.txt >&2; exit 1; }

status=0
timeout 60 "${no_display[@]}" ./RO#44.EXE </dev/null >both.txt 2>&1 || status=$?
[[ $status == 0 ]] || { echo "</dev/null: exit code $status, expected 0" >&2; cat both.txt >&2; exit 1; }
grep -qF "Akarsz zenét? (I/N)" both.txt || { echo "</dev/null: no music question in:" >&2; cat both.txt >&2; exit 1; }
last=$(tail -n 1 both.txt)
[[ $last == "RO#44.EXE: standard input ended;"* ]] ||
  { echo "</dev/null: the last line is not the reason:" >&2; cat both.txt >&2; exit 1; }
[[ $(grep -c . both.txt) -ge 2 && $(grep -c "RO#44.EXE:" both.txt) == 1 ]] ||
  { echo "</dev/null: expected the screen and one message:" >&2; cat both.txt >&2; exit 1; }
# A fatal error after the first text screen (the intro module's blob damaged): its one line is the
# last thing of the output, after the final screen, with the program's name once.
vxtool=$(dirname "$0")/../../build/bin/vxtool
[[ -x ${VXTOOL:-} ]] && vxtool=$VXTOOL
listing=$("$vxtool" list RO#44.EXE)
archive_start=$(sed -n 's/.* from byte \([0-9]*\),.*/\1/p' <<<"$listing")
module_offset=$(awk '$6 == "intro-module" {print $1}' <<<"$listing")
printf '\007' | dd of=RO#44.EXE bs=1 seek=$((archive_start + module_offset)) conv=notrunc status=none
status=0
printf n | timeout 60 "${no_display[@]}" ./RO#44.EXE >fatal.txt 2>&1 || status=$?
[[ $status == 3 ]] || { echo "damaged module: exit code $status, expected 3" >&2; cat fatal.txt >&2; exit 1; }
last=$(tail -n 1 fatal.txt)
[[ $last == "RO#44.EXE: "*"does not decode"* && $last != *"RO#44.EXE: RO#44.EXE"* ]] ||
  { echo "damaged module: the last line is not the one message:" >&2; cat fatal.txt >&2; exit 1; }
# Started from another folder: said before the first question, with what to do.
mkdir -p elsewhere
status=0
(cd elsewhere && printf n | timeout 60 "${no_display[@]}" ../RO#44.EXE >../elsewhere.txt 2>&1) || status=$?
[[ $status == 3 ]] || { echo "another folder: exit code $status, expected 3" >&2; cat elsewhere.txt >&2; exit 1; }
! grep -qF "Akarsz zenét?" elsewhere.txt || { echo "another folder: the question was asked:" >&2; cat elsewhere.txt >&2; exit 1; }
grep -qF "RO#44.EXE: the issue file RO#44.EXE is not in the current folder" elsewhere.txt &&
  grep -qF "start the reader from the folder that holds the issue" elsewhere.txt ||
  { echo "another folder: no message that says what to do:" >&2; cat elsewhere.txt >&2; exit 1; }
echo "keys from a pipe, a clean standard error, the end of input and a fatal error said last, the wrong folder said first"
