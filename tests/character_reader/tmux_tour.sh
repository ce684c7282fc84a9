#!/usr/bin/env bash
# The demo issue read with REVERORA.EXE in a tmux terminal, keyboard only: every menu page, an article
# to its last page, a search hit in a title and in an article, a picture (its half-block cells against
# a scaled vxplay shot of the same picture), saves (bytes equal to the reader's save mode), quit. The
# terminal is given back intact after quit, after SIGTERM and after a fatal error. The mouse and the
# attached program on the way; pictures in a 256-colour terminal and a terminal without colours.
# Usage: tmux_tour.sh ISSUE-FOLDER SCRATCH VXPLAY HALF-BLOCK-CHECK
set -euo pipefail
issue=$1 scratch=$2 vxplay=$3 half_block_check=$4
command -v convert >/dev/null || { echo "ImageMagick is not installed"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch/reader" "$scratch/terminal" "$scratch/damaged"
source "$(dirname "$0")/tmux_lib.sh"
cp "$issue/RO#44.EXE" "$scratch/reader/"
cp "$issue/RO#44.EXE" "$issue/REVERORA.EXE" "$scratch/terminal/"
t=$scratch/terminal

# The reader itself: the picture of entry 5 (page 1, row 5) on screen, then save mode saves
# entry 2 (an article) and entry 5.
(cd "$scratch/reader" && printf '%s\n' 'key n' 'key 0' 'click 320 240' 'click 100 200' 'shot picture.png' \
   'click 320 240' 'click 300 450' 'click 100 152' 'click 100 200' 'click 300 450' 'click 376 450' | "$vxplay" >/dev/null)
[[ -s $scratch/reader/VX44TEXT.002 && -s $scratch/reader/VX44G005.PCX ]] || fail "vxplay did not save entries 2 and 5"

(cd "$t" && ./REVERORA.EXE --plain --list >list.txt)
start tour 80 25 "$t"
wait_for tour "VORTAMELLIX #44                     page 1/6"
[[ $(modes_of tour) == *alternate=1* ]] || fail "the reader does not use the alternate screen: $(modes_of tour)"
# The terminal's cursor stands on the highlight (entry 2: column 4, the menu's row 2 under its header
# at row 2), where a screen reader follows it.
[[ $(tmux_ display-message -p -t tour '#{cursor_x},#{cursor_y}') == 4,6 ]] ||
  fail "the cursor is not on the highlighted entry: $(tmux_ display-message -p -t tour '#{cursor_x},#{cursor_y}')" tour

# Every page with Right, each showing its number and its first entry; Right on the last page stays.
for page in 1 2 3 4 5 6; do
  first=$(awk -v p="page $page/6" '$0 ~ p {on = 1; next} on && /^[0-9][0-9][0-9] / {sub(/^[0-9]+ [a-z]+: /, ""); print; exit}' "$t/list.txt")
  wait_for tour "page $page/6"
  screen_of tour | grep -qF -- "$first" || fail "page $page does not show its entry \"$first\"" tour
  keys tour Right
done
screen_of tour | grep -qF "page 6/6" || fail "Right on the last page left it" tour
keys tour 1
wait_for tour "page 1/6"

# An article to its last page: "Make your own issue", entry 25, the eleventh entry of page 1 (139 lines: 7 pages).
for _ in $(seq 10); do keys tour Down; done
keys tour Enter
wait_for tour "Make your own issue"
wait_for tour "page 1/7"
for page in 2 3 4 5 6 7; do keys tour NPage; wait_for tour "page $page/7"; done
keys tour NPage
screen_of tour | grep -qF "page 7/7" || fail "PgDn on the last page left it" tour
(cd "$t" && ./REVERORA.EXE --plain --article 25) | tail -19 >"$t/last-page.txt"
while IFS= read -r line; do
  [[ -z $line ]] && continue
  screen_of tour | grep -qF -- "$line" || fail "the last page lacks the article's line \"$line\"" tour
done <"$t/last-page.txt"
screen_of tour | grep -qF -- "$(head -n 1 "$t/last-page.txt")" || true
keys tour Left
wait_for tour "page 6/7"
keys tour Escape
wait_for tour "page 1/6"

# Finding: "plazma" is first in the text of entry 2 (its page 2 of 3, highlighted), later the title of
# entry 47 on menu page 2; n goes from hit to hit.
keys tour /
wait_for tour "Find:"
keys tour -l plazma
keys tour Enter
wait_for tour '"plazma": 1 of'
screen_of tour | grep -qF "page 2/3" || fail "the first hit is not on page 2 of entry 2" tour
tmux_ capture-pane -p -e -t tour | grep -qP '\x1b\[[0-9;]*7m(\x1b\[[0-9;]*m)*plazma' || fail "the hit in the article is not highlighted" tour
# The terminal's cursor stands on the hit, where a screen reader reads from.
read -r cursor_x cursor_y < <(tmux_ display-message -p -t tour '#{cursor_x} #{cursor_y}')
cursor_line=$(screen_of tour | sed -n "$((cursor_y + 1))p")
[[ $(LC_ALL=C.UTF-8 bash -c 'line=$1; echo "${line:$2:6}"' _ "$cursor_line" "$cursor_x") == plazma ]] ||
  fail "the cursor ($cursor_x, $cursor_y) is not on the hit" tour
# From inside an article a new search goes on from the page shown: on page 3 of entry 2 the first
# "plazma" hit shown is not the one on page 2.
keys tour Right
wait_for tour "page 3/3"
keys tour /
wait_for tour "Find:"
keys tour -l plazma
keys tour Enter
wait_for tour '"plazma":'
screen_of tour | grep -qF "page 2/3" && fail "a search from page 3 went back to page 2" tour
keys tour Escape 1
wait_for tour "page 1/6"
# Accents do not matter: "koszonto" finds the title "Beköszöntő".
keys tour /
wait_for tour "Find:"
keys tour -l koszonto
keys tour Enter
wait_for tour '"koszonto": 1 of'
# Esc on the menu does not quit: only q does, as the key line says.
keys tour Escape
wait_for tour "q quits the reader."
keys tour /
wait_for tour "Find:"
keys tour -l plazma
keys tour Enter
wait_for tour '"plazma": 1 of'
for hit in 2 3 4 5 6 7 8 9; do
  keys tour n
  wait_for tour "\"plazma\": $hit of"
  screen_of tour | grep -qF "page 2/6" && break
done
screen_of tour | grep -qF "page 2/6" || fail "no hit went to the title on menu page 2" tour
tmux_ capture-pane -p -e -t tour | grep -qP '\x1b\[[0-9;]*7m(\x1b\[[0-9;]*m)*Plazma, ahogy' || fail "the title hit is not highlighted" tour

# The picture of entry 5: page 1, the fourth entry.
keys tour 1
wait_for tour "page 1/6"
keys tour Down Down Down
keys tour Enter
wait_for tour "Napkelte   Esc back"
sleep 0.5
tmux_ capture-pane -p -e -t tour >"$t/picture.capture"
# 80x24 cells for the picture: 64x24 cells letterboxed from column 8, that is 64x48 half-block pixels;
# within 4 of each channel (the reader shows the palette on the DAC's 6-bit levels, the PCX holds 8).
convert "$scratch/reader/picture.png" -filter box -resize '64x48!' "$t/picture-64x48.png"
"$half_block_check" "$t/picture.capture" "$t/picture-64x48.png" 8 0 4 || fail "the picture's cells differ from vxplay's shot"
keys tour s
wait_for tour "Saved as VX44G005.PCX."
keys tour Escape
wait_for tour "page 1/6"
keys tour Home s
wait_for tour "Saved as VX44TEXT.002."
for saved in VX44TEXT.002 VX44G005.PCX; do
  cmp "$t/$saved" "$scratch/reader/$saved" || fail "$saved differs from the reader's save"
done
[[ -z $(find "$t" -name '*.tmp*' -o -name '.*' -type f) ]] || fail "a temporary file was left: $(ls -a "$t")"

# The mouse, as a terminal reports it (X10 encoding): a press on entry 2 (row 2 of the left column,
# the menu's third row from its header at row 2) opens it; the wheel turns its pages.
mouse() {  # mouse SESSION BUTTON COLUMN ROW, the last two counted from 1
  tmux_ send-keys -t "$1" -l $'\e[M'"$(printf "\\x$(printf %x $((32 + $2)))\\x$(printf %x $((32 + $3)))\\x$(printf %x $((32 + $4)))")"
  sleep 0.2
}
[[ $(modes_of tour) == *mouse=1* ]] || fail "the reader does not ask for the mouse: $(modes_of tour)"
mouse tour 0 12 7
wait_for tour "page 1/3"
screen_of tour | grep -qF "Beköszöntő" || fail "the mouse did not open entry 2" tour
mouse tour 65 40 12
wait_for tour "page 2/3"
mouse tour 64 40 12
wait_for tour "page 1/3"
keys tour Escape
wait_for tour "page 1/6"

# The attached program, entry 200 (page 6, its third entry): written under its name, run on the
# terminal in the foreground, and the menu back when it ends.
keys tour 6 Down Down Enter
wait_for tour "Your answer (a/b/c, q to quit):"
[[ $(modes_of tour) == *alternate=0* ]] || fail "the program does not run on the terminal's normal screen" tour
keys tour q Enter
wait_for tour "The attached program VXKVIZ44.RUN has ended."
screen_of tour | grep -qF "page 6/6" || fail "the menu's page 6 is not back after the program" tour
[[ -x $t/VXKVIZ44.RUN ]] || fail "the attached program was not written as a program"

keys tour q
expect_end tour "$t" 0 "quit"

# SIGTERM while it waits for a key: the terminal given back, exit code 143 as the reader's.
start term 80 25 "$t"
wait_for term "page 1/6"
kill -TERM "$(cat "$t/pid")"
expect_end term "$t" 143 "SIGTERM"

# SIGTERM while the attached program runs: the program is ended, then the reader, the terminal given back.
start term-program 80 25 "$t"
wait_for term-program "page 1/6"
keys term-program 6 Down Down Enter
wait_for term-program "Your answer (a/b/c, q to quit):"
kill -TERM "$(cat "$t/pid")"
expect_end term-program "$t" 143 "SIGTERM during the attached program"

# --music: module 1 written as the reader writes it, and played through the module player (SDL's
# disk audio here), until quit.
START_ENV="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$t/music.raw SDL_DISKAUDIODELAY=5" start music 80 25 "$t" --music
wait_for music "page 1/6"
cmp "$t/RO#44_1.MOD" "$scratch/reader/RO#44_1.MOD" || fail "--music wrote another RO#44_1.MOD than the reader"
sleep 1
[[ -s $t/music.raw ]] && [[ -n $(head -c 200000 "$t/music.raw" | tr -d '\000') ]] || fail "--music played nothing" music
keys music q
expect_end music "$t" 0 "quit with music"

# Fewer colours: a 256-colour terminal gets the picture in the palette's colours, a terminal without
# colours one line that says why there is no picture.
START_ENV="COLORTERM=" start palette 80 25 "$t"
wait_for palette "page 1/6"
keys palette Down Down Down Enter
wait_for palette "Napkelte   Esc back"
tmux_ capture-pane -p -e -t palette | grep -qP '\x1b\[[0-9;]*38;5;[0-9]+[;m].*\x{2580}' ||
  fail "a 256-colour terminal shows no palette half blocks" palette
keys palette Escape q
wait_exit "$t" >/dev/null
START_ENV="TERM=vt100" start plain-terminal 80 25 "$t"
wait_for plain-terminal "page 1/6"
keys plain-terminal Down Down Down Enter
wait_for plain-terminal 'This terminal has 0 colours, too few for a picture; s saves it as VX44G005.PCX.'
wait_for plain-terminal 'TERM=xterm-256color or COLORTERM=truecolor shows it'
keys plain-terminal Escape q
expect_end plain-terminal "$t" 0 "a terminal without colours"

# A fatal error: the first article's blob has a dictionary size code that does not exist.
cp "$t/RO#44.EXE" "$t/REVERORA.EXE" "$scratch/damaged/"
archive_start=$("$(dirname "$vxplay")/vxtool" list "$scratch/damaged/RO#44.EXE" | sed -n 's/.* from byte \([0-9]*\),.*/\1/p')
printf '\x09' | dd of="$scratch/damaged/RO#44.EXE" bs=1 seek=$((archive_start + 1)) conv=notrunc status=none
start fatal 80 25 "$scratch/damaged"
wait_for fatal "page 1/6"
keys fatal Enter
expect_end fatal "$scratch/damaged" 3 "a fatal error"
last=$(tmux_ capture-pane -p -J -t fatal | grep -v '^ *$' | tail -n 1)
[[ $last == "REVERORA.EXE: blob at archive offset 0 does not decode"* ]] ||
  fail "the fatal error's message is not the last thing on the terminal: \"$last\"" fatal
echo "every page, an article to its end, hits, a picture, saves, the mouse, the attached program, music; the terminal restored after quit, SIGTERM and a fatal error"
