#!/usr/bin/env bash
# REVERORA.EXE with an issue whose attached program cannot be started (its file is text, not a
# program): the reason stands on the reader's key line, the reader's screen stays, and quitting then
# gives the terminal back.
# Usage: attachment_cannot_start.sh VXTOOL VXREADER ISSUE-SOURCE GENERATED ISSUE-FOLDER SCRATCH
set -euo pipefail
vxtool=$1 vxreader=$2 source=$3 generated=$4 issue=$5 scratch=$6
rm -rf "$scratch"
mkdir -p "$scratch/terminal"
source "$(dirname "$0")/tmux_lib.sh"
t=$scratch/terminal

# The demo issue with the attachment's bytes replaced by plain text, which no system can execute.
cp -r "$source" "$scratch/source"
printf 'This quiz is text, not a program.\n' >"$scratch/source/files/VXKVIZ44.RUN"
"$vxtool" pack "$scratch/source" --search "$generated" --reader "$vxreader" -o "$t/RO#44.EXE" 2>"$scratch/pack.err" ||
  fail "vxtool pack failed: $(cat "$scratch/pack.err")"
cp "$issue/REVERORA.EXE" "$t/"

start broken 80 25 "$t"
wait_for broken "page 1/6"
keys broken 6 Down Down Enter
wait_for broken "Cannot start VXKVIZ44.RUN: Exec format error"
screen_of broken | grep -qF "page 6/6" || fail "the menu's page 6 is not back after the failed start" broken
screen_of broken | grep -qF "has ended" && fail "a program that never started is reported as ended" broken
[[ $(modes_of broken) == *alternate=1* ]] || fail "the reader's screen did not come back: $(modes_of broken)" broken
# The message goes with the next key, and the reader goes on.
keys broken Up
wait_for broken "q quit"
keys broken q
expect_end broken "$t" 0 "quit after the failed start"
echo "an attachment that cannot start: the reason on the key line, the reader goes on"
