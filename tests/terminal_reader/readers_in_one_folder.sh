#!/usr/bin/env bash
# Several readers started together in one folder, as a user opening the issue twice or a script
# running it in a loop: every start unpacks the three modules and sweeps the folder for temporary
# files a killed reader left, while the other readers are writing theirs. Each reader must get past
# the unpacking to the VGA check (exit code 1 without a display), in every round; and the sweep takes
# only the temporary files of names the reader writes itself, nothing a user or another program left.
# Usage: readers_in_one_folder.sh ISSUE-FOLDER SCRATCH [READERS [ROUNDS]]
set -euo pipefail
issue=$1 scratch=$2 readers=${3:-6} rounds=${4:-30}
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$issue/RO#44.EXE" "$scratch/"
cd "$scratch"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR LANG=C.UTF-8)

# A temporary of a name the reader never writes stays; a stale one of a module goes.
printf keep >.notes.txt.vx44-deadbeef.part
printf stale >.KALVORIN.MOD.vx44-0badf00d.part
printf n | timeout 60 "${no_display[@]}" ./RO#44.EXE >/dev/null 2>&1 || true
[[ -f .notes.txt.vx44-deadbeef.part ]] || { echo "the sweep removed a temporary of a name the reader never writes" >&2; exit 1; }
[[ ! -e .KALVORIN.MOD.vx44-0badf00d.part ]] || { echo "the sweep kept a stale temporary of a module" >&2; exit 1; }
rm -f .notes.txt.vx44-deadbeef.part

failed=0
for ((round = 1; round <= rounds; ++round)); do
  pids=()
  for ((i = 0; i < readers; ++i)); do
    (status=0
     printf n | timeout 60 "${no_display[@]}" ./RO#44.EXE >"out.$i" 2>&1 || status=$?
     echo "$status" >"status.$i") &
    pids+=($!)
  done
  wait "${pids[@]}"
  for ((i = 0; i < readers; ++i)); do
    status=$(cat "status.$i")
    if [[ $status != 1 ]] || ! grep -qF "Hová rejtetted el a VGA kártyád?" "out.$i"; then
      echo "round $round, reader $i: exit code $status, expected 1 at the VGA check:" >&2
      tail -n 3 "out.$i" >&2
      failed=$((failed + 1))
    fi
  done
  (( failed == 0 )) || break
done
(( failed == 0 )) || exit 1
leftover=$(find . -name '.*.part' | head -n 3)
[[ -z $leftover ]] || { echo "temporary files left behind: $leftover" >&2; exit 1; }
echo "$readers readers in one folder, $rounds rounds: every one started; the sweep took only the reader's own names"
