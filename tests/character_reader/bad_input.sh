#!/usr/bin/env bash
# REVERORA.EXE with bad input: a missing issue file, a damaged one (a clear message naming the file,
# exit code 3, nothing drawn), a wrong command line (exit code 2), plain output that cannot be written
# (exit code 3, a message), keys whose input ends (the reader stops in order, exit code 0, a message),
# a terminal that cannot show a full screen (exit code 3, a message), and a terminal too small for it
# (a clear message, and the menu once the terminal is enlarged).
# Usage: bad_input.sh ISSUE-FOLDER SCRATCH
set -euo pipefail
issue=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/empty" "$scratch/issue"
source "$(dirname "$0")/tmux_lib.sh"
reader=$scratch/issue/REVERORA.EXE
cp "$issue/RO#44.EXE" "$issue/REVERORA.EXE" "$scratch/issue/"

# expect CODE MESSAGE COMMAND...: the exit code, and standard error holding MESSAGE.
expect() {
  local code=$1 message=$2
  shift 2
  local actual=0
  "$@" >"$scratch/out.txt" 2>"$scratch/err.txt" || actual=$?
  [[ $actual == "$code" ]] || fail "$*: exit code $actual, expected $code ($(cat "$scratch/err.txt"))"
  [[ -z $message ]] || grep -qF -- "$message" "$scratch/err.txt" || fail "$*: standard error lacks \"$message\": $(cat "$scratch/err.txt")"
  [[ $code == 0 || ! -s $scratch/out.txt ]] || fail "$*: wrote to standard output: $(head -c 200 "$scratch/out.txt")"
}

# No RO#44.EXE in the current folder, or a named file that is not there.
(cd "$scratch/empty" && expect 3 "REVERORA.EXE: RO#44.EXE" "$reader" --plain)
expect 3 "missing.EXE" "$reader" --plain "$scratch/missing.EXE"
# Damaged: cut short, and with its data block's checksum broken.
head -c 300000 "$issue/RO#44.EXE" >"$scratch/short.EXE"
expect 3 "short.EXE" "$reader" --plain "$scratch/short.EXE"
cp "$issue/RO#44.EXE" "$scratch/crc.EXE"
block=$(LC_ALL=C grep -obaF "VXISSUE" "$scratch/crc.EXE" | tail -n 1 | cut -d: -f1)
printf 'x' | dd of="$scratch/crc.EXE" bs=1 seek=$((block + 40)) conv=notrunc status=none
expect 3 "crc.EXE" "$reader" --plain "$scratch/crc.EXE"
# The command line.
expect 2 "unknown option --frobnicate" "$reader" --frobnicate
expect 2 "--article takes an entry number 0 to 215" "$reader" --plain --article 216
expect 2 "--article takes an entry number 0 to 215" "$reader" --plain --article x
expect 2 "one issue file only" "$reader" a.EXE b.EXE
# An entry that is no article: a wrong number, named with the entry's kind.
(cd "$scratch/issue" && expect 2 "entry 5 is the picture 'Napkelte', not an article" "$reader" --plain --article 5)
(cd "$scratch/issue" && expect 2 "entry 0 is a heading or a blank row, not an article" "$reader" --plain --article 0)
expect 0 "" "$reader" --help
grep -qF "Usage: REVERORA.EXE" "$scratch/out.txt" || fail "--help does not say how to use it"
expect 0 "" "$reader" --version
grep -qE "^REVERORA.EXE .* [0-9]+\.[0-9]+\.[0-9]+$" "$scratch/out.txt" || fail "--version: $(cat "$scratch/out.txt")"

# A damaged issue in a terminal: the message, nothing of the full screen left behind.
cp "$scratch/short.EXE" "$scratch/issue/RO#44.EXE"
start damaged 80 25 "$scratch/issue"
expect_end damaged "$scratch/issue" 3 "a damaged issue in a terminal"
wait_for damaged "REVERORA.EXE: RO#44.EXE"
cp "$issue/RO#44.EXE" "$scratch/issue/"

# A terminal that cannot place its cursor, and one terminfo does not know: a message that says why
# and what serves instead, nothing of the full screen left behind.
# (The terminal library keeps the screen it began for a terminal it then refuses: no leak check there
# in a sanitizer build.)
for term in dumb no-such-terminal; do
  START_ENV="TERM=$term $(library_leaks_allowed)" start "term-$term" 80 25 "$scratch/issue"
  expect_end "term-$term" "$scratch/issue" 3 "TERM=$term"
done
wait_for term-dumb 'REVERORA.EXE: the terminal "dumb" cannot place its cursor'
wait_for term-dumb '--plain writes the issue as plain text'
wait_for term-no-such-terminal 'REVERORA.EXE: the terminal "no-such-terminal" is not known to terminfo'

# Too small, then enlarged: the message says what it needs, the menu comes when it fits.
start small 60 20 "$scratch/issue"
wait_for small "This terminal is 60x20; the reader needs at least 80x24."
tmux_ resize-window -t small -x 100 -y 30
wait_for small "VORTAMELLIX #44                     page 1/6"
tmux_ resize-window -t small -x 79 -y 30
wait_for small "This terminal is 79x30"
tmux_ resize-window -t small -x 80 -y 24
wait_for small "page 1/6"
keys small q
expect_end small "$scratch/issue" 0 "quit after the resizes"

# Plain output that cannot be written: a full disk, a file-size limit.
code=0
"$reader" --plain "$issue/RO#44.EXE" >/dev/full 2>"$scratch/err.txt" || code=$?
[[ $code == 3 ]] || fail "--plain to a full disk: exit code $code, expected 3"
grep -qF "REVERORA.EXE: standard output: cannot write: No space left on device" "$scratch/err.txt" ||
  fail "--plain to a full disk says: $(cat "$scratch/err.txt")"
code=0
(ulimit -f 1 && exec "$reader" --plain "$issue/RO#44.EXE" >"$scratch/limited.txt" 2>"$scratch/err.txt") || code=$?
[[ $code == 3 ]] || fail "--plain past the file-size limit: exit code $code, expected 3"
grep -qF "standard output: cannot write: File too large" "$scratch/err.txt" ||
  fail "--plain past the file-size limit says: $(cat "$scratch/err.txt")"

# The keys' input ends: read to its end, closed, or the terminal gone while SIGHUP is ignored. The
# reader stops in order and does not wait (or spin) for keys that cannot come.
for input in "</dev/null" "<&-"; do
  start "input-$input" 80 25 "$scratch/issue" "$input" "2>ended.txt"
  expect_end "input-$input" "$scratch/issue" 0 "standard input $input"
  grep -qF "REVERORA.EXE: standard input ended; the reader waits for keys, so it stops here" "$scratch/issue/ended.txt" ||
    fail "standard input $input: $(cat "$scratch/issue/ended.txt")"
done
tmux_ new-session -d -s hangup -x 80 -y 25 "cd '$scratch/issue' && env TERM=tmux-256color LANG=C.UTF-8 \
  sh -c 'trap \"\" HUP; echo \$\$ >pid; exec ./REVERORA.EXE 2>hangup.txt'"
wait_for hangup "page 1/6"
pid=$(cat "$scratch/issue/pid")
tmux_ kill-session -t hangup
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  kill -9 "$pid"
  fail "the reader goes on after its terminal was closed with SIGHUP ignored"
fi
echo "missing, damaged and wrong input refused clearly; unwritable output and ended input end in order; a small terminal waits until it is enlarged"
