#!/usr/bin/env bash
# Every article of the demo issue as REVERORA.EXE --plain --article N writes it equals the UTF-8 text
# that vxtool extract makes of the same blob; --plain --list names every article once.
# Usage: plain_text.sh ISSUE-FOLDER SCRATCH VXTOOL
set -euo pipefail
issue=$1 scratch=$2 vxtool=$3
rm -rf "$scratch"
mkdir -p "$scratch/extracted"
cp "$issue/RO#44.EXE" "$issue/REVERORA.EXE" "$scratch/"
cd "$scratch"
"$vxtool" extract 'RO#44.EXE' extracted >/dev/null
./REVERORA.EXE --plain --list >list.txt
# Standard output that is no terminal is plain text without --plain too.
./REVERORA.EXE | cmp - list.txt

declare -A claimed=()
checked=0
while IFS= read -r line; do
  [[ $line =~ ^([0-9]{3})\ (article|picture|program):\ (.*)$ ]] || continue
  number=${BASH_REMATCH[1]} kind=${BASH_REMATCH[2]} title=${BASH_REMATCH[3]}
  # vxtool's file name for the title: separators become "_", a name taken already gets "-2", "-3" ...
  stem=${title//\//_}
  name=$stem n=2
  while [[ -n ${claimed[$name]:-} ]]; do name="$stem-$n"; n=$((n + 1)); done
  claimed[$name]=1
  [[ $kind == article ]] || continue
  ./REVERORA.EXE --plain --article "$((10#$number))" >"article-$number.txt"
  if ! cmp -s "article-$number.txt" "extracted/$name.txt"; then
    echo "entry $number ($title): --plain --article differs from vxtool extract's $name.txt" >&2
    diff "article-$number.txt" "extracted/$name.txt" | head -5 >&2
    exit 1
  fi
  checked=$((checked + 1))
done <list.txt
articles=$(find extracted -name '*.cp437.txt' | wc -l)
[[ $checked -eq $articles && $checked -gt 0 ]] || { echo "$checked articles checked, vxtool extracted $articles" >&2; exit 1; }

# Another issue file named on the command line: its tables and its blobs, from any folder.
mkdir -p elsewhere
cp 'RO#44.EXE' elsewhere/other.EXE
(cd elsewhere && ../REVERORA.EXE --plain --article 2 other.EXE) | cmp - article-002.txt
(cd / && "$scratch/REVERORA.EXE" --plain --list "$scratch/elsewhere/other.EXE") | cmp - list.txt
[[ ! -e elsewhere/RO#44.EXE ]] || { echo "reading other.EXE made a RO#44.EXE" >&2; exit 1; }

# An entry that is no article is a wrong command line (exit code 2), named with its kind.
code=0
./REVERORA.EXE --plain --article 0 >/dev/null 2>err.txt || code=$?
[[ $code == 2 ]] || { echo "--article 0 (a heading): exit code $code, expected 2" >&2; exit 1; }
grep -q "entry 0 is a heading or a blank row, not an article" err.txt || { cat err.txt >&2; exit 1; }
echo "$checked articles equal vxtool extract's text"
