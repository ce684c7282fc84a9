#!/usr/bin/env bash
# File and folder names with Hungarian letters on the Windows programs' command lines (under Wine),
# against the Linux programs: "ő" and "Ő" are not in the ANSI code page (1252), so a program that read
# its arguments from the narrow argv would lose them. vxtool.exe lists and extracts an issue file and
# packs one, every name Hungarian; vxplay.exe reads its script and writes its shots, trace and WAV
# under such names, the same bytes as the Linux vxplay; the reader's message quotes its argument.
#
# Usage: hungarian_names_windows_test.sh VXPLAY VXTOOL LINUX_READER ISSUE_FOLDER SOURCE_FOLDER GENERATED_FOLDER
#                                        WINDOWS_FOLDER BUILD WORK
# Exits 77 (skipped) until `make windows` has built the Windows programs.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"

vxplay=${1:?usage: hungarian_names_windows_test.sh VXPLAY VXTOOL LINUX_READER ISSUE_FOLDER SOURCE GENERATED WINDOWS_FOLDER BUILD WORK}
vxtool=${2:?}
linux_reader=${3:?}
linux_issue="${4:?}/RO#44.EXE"
source_folder=${5:?}
generated=${6:?}
windows=${7:?}
build=${8:?}
work=${9:?}
windows_issue="$windows/issue/RO#44.EXE"

start_windows_test "$windows" "$build" "$work"

issue_name='Őszi éjszaka ő.EXE'
folder_name='kép mappa ő'

# vxtool.exe list and extract, the issue file and the folder named in Hungarian.
mkdir -p "$work/vxtool"
cp "$windows_issue" "$work/vxtool/$issue_name"
(cd "$work/vxtool" && wine "$windows/vxtool.exe" list "$issue_name" >list.got 2>list.err) ||
  fail "vxtool.exe list '$issue_name': $(cat "$work/vxtool/list.err")"
(cd "$work/vxtool" && "$vxtool" list "$issue_name" >list.expected) || fail "vxtool list '$issue_name'"
tr -d '\r' <"$work/vxtool/list.got" | cmp -s - "$work/vxtool/list.expected" ||
  fail "vxtool.exe list of '$issue_name' is not vxtool's: $(tr -d '\r' <"$work/vxtool/list.got" | diff - "$work/vxtool/list.expected" | head -n 3)"
(cd "$work/vxtool" && wine "$windows/vxtool.exe" extract "$issue_name" "$folder_name" >/dev/null 2>extract.err &&
  wine "$windows/vxtool.exe" extract "$issue_name" plain >/dev/null 2>>extract.err) ||
  fail "vxtool.exe extract '$issue_name' '$folder_name': $(cat "$work/vxtool/extract.err")"
if [[ -d "$work/vxtool/$folder_name" ]]; then
  diff -r "$work/vxtool/plain" "$work/vxtool/$folder_name" >/dev/null ||
    fail "extracting into '$folder_name' wrote other files than into 'plain'"
  extracted=$(find "$work/vxtool/$folder_name" -type f | wc -l)
  ((extracted > 50)) || fail "vxtool.exe extract wrote only $extracted files into '$folder_name'"
else
  fail "vxtool.exe extract made no folder '$folder_name': $(ls "$work/vxtool" | tr '\n' ' ')"
fi

# vxtool.exe pack: the source folder, the reader and the output all named in Hungarian.
mkdir -p "$work/pack/olvasó ő" "$work/pack/kész ő"
ln -s "$source_folder" "$work/pack/forrás ő"
cp "$windows/vxreader.exe" "$work/pack/olvasó ő/"
(cd "$work/pack" && wine "$windows/vxtool.exe" pack "forrás ő" --search "$generated" --reader "olvasó ő/vxreader.exe" \
  -o "kész ő/Új szám ő.EXE" >/dev/null 2>pack.err) || fail "vxtool.exe pack with Hungarian names: $(cat "$work/pack/pack.err")"
cmp -s "$work/pack/kész ő/Új szám ő.EXE" "$windows_issue" ||
  fail "vxtool.exe pack did not write the Windows issue's bytes to 'kész ő/Új szám ő.EXE'"

# vxplay.exe and vxplay: the script, the shots, the trace and the WAV named in Hungarian, in a folder
# so named; every file the same bytes.
cat >"$work/lépések ő.vxplay" <<'EOF'
key n
key 0
shot címlap-ő.png
click 320 240
move 630 476
shot menü-ő.png
click 376 450
EOF
for system in linux windows; do
  mkdir -p "$work/vxplay-$system/játék ő"
done
cp "$linux_issue" "$work/vxplay-linux/játék ő/"
cp "$windows_issue" "$work/vxplay-windows/játék ő/"
(cd "$work/vxplay-linux/játék ő" && "$vxplay" --script "../../lépések ő.vxplay" --trace "nyom ő.txt" \
  --audio "hang ő.wav" >/dev/null 2>vxplay.err) || fail "vxplay with Hungarian names: $(cat "$work/vxplay-linux/játék ő/vxplay.err")"
(cd "$work/vxplay-windows/játék ő" && SDL_AUDIODRIVER=dummy wine "$windows/vxplay.exe" --script "../../lépések ő.vxplay" \
  --trace "nyom ő.txt" --audio "hang ő.wav" >/dev/null 2>vxplay.err) ||
  fail "vxplay.exe with Hungarian names: $(cat "$work/vxplay-windows/játék ő/vxplay.err")"
for file in címlap-ő.png menü-ő.png "nyom ő.txt" "hang ő.wav"; do
  if [[ ! -f "$work/vxplay-windows/játék ő/$file" ]]; then
    fail "vxplay.exe wrote no '$file': $(ls "$work/vxplay-windows/játék ő" | tr '\n' ' ')"
  elif ! cmp -s "$work/vxplay-linux/játék ő/$file" "$work/vxplay-windows/játék ő/$file"; then
    fail "'$file' of vxplay.exe is not the Linux vxplay's"
  fi
done
leftover=$(cd "$work/vxplay-windows/játék ő" && ls | grep -v -x -e 'RO#44.EXE' -e 'címlap-ő.png' -e 'menü-ő.png' \
  -e 'nyom ő.txt' -e 'hang ő.wav' -e 'vxplay.err' -e '.*\.MOD')
[[ -z $leftover ]] || fail "vxplay.exe left other files: $leftover"

# The reader quotes the argument it refuses as it was typed.
(cd "$work" && "$linux_reader" --window 'ablak ő' >/dev/null 2>reader-linux.err </dev/null)
(cd "$work" && wine "$windows/vxreader.exe" --window 'ablak ő' >/dev/null 2>reader-windows.err)
status=$?
[[ $status == 2 ]] || fail "vxreader.exe --window 'ablak ő' ended with $status, not 2"
grep -q "ablak ő" "$work/reader-linux.err" || fail "the Linux reader's message does not quote 'ablak ő'"
tr -d '\r' <"$work/reader-windows.err" | cmp -s - "$work/reader-linux.err" ||
  fail "vxreader.exe's message is not the Linux reader's: $(tr -d '\r' <"$work/reader-windows.err" | head -n 1)"

((failures == 0)) || exit 1
echo "PASS: Hungarian file and folder names on the Windows programs' command lines: vxtool.exe list, extract ($extracted files) and pack; vxplay.exe's script, shots, trace and WAV the Linux vxplay's bytes; the reader's message"
