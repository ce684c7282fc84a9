#!/usr/bin/env bash
# The installed launcher, against an issue replaced by a stand-in script that prints its folder and
# argument count and exits 7: the user's folder made with mode 0700, RO#44.EXE linked to the installed
# issue, the run in that folder with the exit code and the options passed through; stale links replaced, and a file or
# a live link of the user's left alone with a message.
# Usage: launcher_test.sh CMAKE BUILD-FOLDER
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
unset DESTDIR
prefix=$work/prefix
install_into "" "$prefix"
launcher=$prefix/bin/vortamellix44
issue="$prefix/$issue_dir/RO#44.EXE"
cat >"$issue" <<'STAND_IN'
#!/bin/sh
printf '%s %s\n' "$(pwd -P)" "$#"
exit 7
STAND_IN

run() {  # run EXPECTED-EXIT NAME VAR=VALUE...: the launcher in a clean environment, output in $out/$err
  local expected=$1 name=$2
  shift 2
  (cd "$work" && env -u XDG_DATA_HOME "$@" "$launcher" >"$work/out" 2>"$work/err")
  local got=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  expect "$name: exit $got, expected $expected" test "$got" -eq "$expected"
}

# First start: nothing there yet.
data=$work/data
run 7 "first start" XDG_DATA_HOME="$data"
folder=$data/vortamellix44
expect "the folder is made with mode 0700" test "$(stat -c %a "$folder")" = 700
expect "RO#44.EXE links to the installed issue" test "$(readlink "$folder/RO#44.EXE")" = "$issue"
expect "the issue runs in the folder, without arguments" test "$out" = "$(cd "$folder" && pwd -P) 0"
expect "nothing on stderr" test -z "$err"

# Second start: the link is there already and is kept.
run 7 "second start" XDG_DATA_HOME="$data"
expect "the link still names the installed issue" test "$(readlink "$folder/RO#44.EXE")" = "$issue"

# The reader's options go through to it.
(cd "$work" && XDG_DATA_HOME="$data" "$launcher" --no-music --display 0 >"$work/out" 2>"$work/err")
expect "the options reach the reader" test "$(cat "$work/out")" = "$(cd "$folder" && pwd -P) 3"

# A link left by an issue installed elsewhere before, now dangling, is replaced.
ln -sfn "$work/gone/RO#44.EXE" "$folder/RO#44.EXE"
run 7 "stale link" XDG_DATA_HOME="$data"
expect "the stale link now names the installed issue" test "$(readlink "$folder/RO#44.EXE")" = "$issue"

# A link to another existing file is the user's: refused, untouched, not followed.
printf 'other\n' >"$work/other"
ln -sfn "$work/other" "$folder/RO#44.EXE"
run 1 "live link elsewhere" XDG_DATA_HOME="$data"
expect "the other link stays" test "$(readlink "$folder/RO#44.EXE")" = "$work/other"
expect "the issue does not run past the other link" test -z "$out"
expect "the refusal names the link" grep -qF "$folder/RO#44.EXE" "$work/err"

# A regular file of the user's: refused, untouched.
rm "$folder/RO#44.EXE"
printf 'mine\n' >"$folder/RO#44.EXE"
run 1 "regular file" XDG_DATA_HOME="$data"
expect "the regular file stays a regular file" test -f "$folder/RO#44.EXE" -a ! -L "$folder/RO#44.EXE"
expect "the regular file keeps its content" test "$(cat "$folder/RO#44.EXE")" = mine
expect "the issue does not run over the file" test -z "$out"
expect "the refusal names the file" grep -qF "$folder/RO#44.EXE" "$work/err"

# --text starts the installed character reader in the same folder, with the arguments after --text.
rm "$folder/RO#44.EXE"
character_reader="$prefix/$issue_dir/REVERORA.EXE"
expect "the character reader is installed beside the issue" test -x "$character_reader"
cp "$character_reader" "$work/REVERORA.EXE.installed"
cat >"$character_reader" <<'STAND_IN'
#!/bin/sh
printf 'text %s %s %s\n' "$(pwd -P)" "$#" "$*"
exit 5
STAND_IN
(cd "$work" && XDG_DATA_HOME="$data" "$launcher" --text --plain --list >"$work/out" 2>"$work/err")
expect "--text: the character reader's exit code" test $? -eq 5
out=$(cat "$work/out")
expect "--text runs the character reader in the folder with its arguments" \
  test "$out" = "text $(cd "$folder" && pwd -P) 2 --plain --list"
expect "--text links the issue as well" test "$(readlink "$folder/RO#44.EXE")" = "$issue"
cp "$work/REVERORA.EXE.installed" "$character_reader"

# A relative XDG_DATA_HOME is ignored: the folder goes under HOME's .local/share.
mkdir "$work/home"
run 7 "relative XDG_DATA_HOME" XDG_DATA_HOME=relative HOME="$work/home"
expect "the folder is under HOME" test -L "$work/home/.local/share/vortamellix44/RO#44.EXE"
expect "no relative folder is made" test ! -e "$work/relative"
finish
