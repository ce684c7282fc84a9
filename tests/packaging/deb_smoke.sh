#!/usr/bin/env bash
# The installed Debian packages at work, from /usr/bin alone: `vortamellix44 --version` says the
# package's version; the launcher's first start in a window on a virtual X server of the test's own
# reaches the first menu page exactly as the installed vxplay shows it, makes the reader's folder with
# the link to the installed issue and the music modules, and quits with exit code 0 on Ctrl+Q; the
# installed character reader lists the installed issue's six menu pages (directly and through
# `vortamellix44 --text`), and `vxtool list` of it names the same articles and pictures.
# Shared by the install test (tests/packaging/deb_install_test.sh) and the autopkgtest (debian/tests).
# Usage: deb_smoke.sh [WORK-FOLDER]  (default: a temporary folder, removed at the end)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/window_driver.sh
source "$here/../e2e/window_driver.sh"

keep=false
if [[ -n ${1:-} ]]; then
  work=$1
  keep=true
  rm -rf "$work" && mkdir -p "$work" || exit 1
else
  work=$(mktemp -d)
fi
cleanup() { stop_reader; stop_xvfb; $keep || rm -rf "$work"; }
trap cleanup EXIT
export PATH=/usr/bin:/bin
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

if tool=$(missing_window_tool); then
  echo "FAIL: $tool is not installed; the smoke test needs Xvfb, xdotool and ImageMagick"
  exit 1
fi
for program in vortamellix44 vxtool vxplay; do
  [[ $(command -v "$program") == /usr/bin/$program ]] || { echo "FAIL: /usr/bin/$program is not installed"; exit 1; }
done
issue=$(dpkg -L vortamellix44 | grep '/RO#44\.EXE$')
character_reader=$(dpkg -L vortamellix44 | grep '/REVERORA\.EXE$')
[[ -f $issue && -x $character_reader ]] || { echo "FAIL: the package lists no issue or no character reader"; exit 1; }

# The version.
version=$(dpkg-query -W -f='${Version}' vortamellix44)
out=$(vortamellix44 --version 2>&1)
status=$?
if [[ $status -eq 0 && $out == *" ${version%%-*}" ]]; then ok "vortamellix44 --version: $out"
else fail "vortamellix44 --version exited $status with '$out', not the package's version $version"; fi

# The launcher's first start, in a home of the test's own, up to the first menu page.
home=$work/home
mkdir -p "$home"
# Up to the first menu page, then Ctrl+Q (DOS) there.
{ write_menu_steps; printf 'key ctrl-q\nexit 0\n'; } >"$work/menu.steps"
mkdir -p "$work/captures"
if vxplay_tour /usr/bin/vxplay "$issue" "$work/menu.steps" "$work/vxplay" "$work/menu.vxplay"; then
  start_xvfb 1280x1024x24 || exit 1
  AUDIO_FILE=$work/audio.raw
  (
    cd "$work" || exit 1
    exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk \
      SDL_DISKAUDIOFILE="$AUDIO_FILE" VX_NO_MESSAGE_BOX=1 vortamellix44 </dev/null >launcher.out 2>launcher.err
  ) &
  # shellcheck disable=SC2034  # the window driver's functions wait for it
  READER_PID=$!
  if find_window && run_window_tour "$work/menu.steps" "$work/vxplay" "$work/captures"; then
    ok "the launcher's first start shows the first menu page as vxplay does"
    if wait_reader_exit && [[ $READER_EXIT -eq 0 ]]; then ok "Ctrl+Q on the menu ends the reader with exit code 0"
    else fail "the reader did not end with exit code 0 after Ctrl+Q (${READER_EXIT:-still running})"; fi
  else
    fail "the launcher's first start did not reach the menu:"
    cat "$work/launcher.err"
  fi
  stop_reader
  stop_xvfb
  folder=$home/.local/share/vortamellix44
  if [[ $(readlink "$folder/RO#44.EXE") == "$issue" ]]; then ok "the reader's folder links RO#44.EXE to $issue"
  else fail "$folder/RO#44.EXE is not a link to $issue"; fi
  for module in KALVORIN.MOD 'RO#44_1.MOD' 'RO#44_2.MOD'; do
    [[ -s $folder/$module ]] || fail "the first start wrote no $module into $folder"
  done
  [[ $(stat -c %a "$folder") == 700 ]] || fail "$folder is not made with mode 0700"
else
  fail "the installed vxplay did not play the menu steps on the installed issue"
fi

# The character reader and vxtool on the installed issue.
if list=$("$character_reader" --plain --list "$issue" 2>"$work/reverora.err"); then
  pages=$(grep -oE 'page [0-9]+/[0-9]+$' <<<"$list" | tr '\n' ' ')
  if [[ $pages == "page 1/6 page 2/6 page 3/6 page 4/6 page 5/6 page 6/6 " ]]; then ok "REVERORA.EXE --plain --list shows six pages"
  else fail "REVERORA.EXE --plain --list shows the pages '$pages'"; fi
else
  fail "REVERORA.EXE --plain --list of $issue failed: $(cat "$work/reverora.err")"
fi
launcher_list=$(cd "$work" && HOME=$home vortamellix44 --text --plain --list 2>&1)
[[ $launcher_list == "$list" ]] || fail "vortamellix44 --text --plain --list differs from REVERORA.EXE's list of the installed issue"
if blobs=$(vxtool list "$issue" 2>"$work/vxtool.err"); then
  count=$(sed -nE '1s/.* ([0-9]+) blobs$/\1/p' <<<"$blobs")
  rows=$(tail -n +3 <<<"$blobs" | grep -c .)
  if [[ -n $count && $count -eq $rows ]]; then ok "vxtool list: $count blobs"
  else fail "vxtool list names ${count:-no number of} blobs in its header and lists $rows"; fi
  # The menu's articles and pictures are the archive's, title for title.
  menu_titles=$(sed -nE 's/^[0-9]{3} (article|picture): (.*)$/\1 \2/p' <<<"$list" | sort)
  blob_titles=$(sed -nE 's/^ *([0-9]+ +){5}(article|picture) +(.*)$/\2 \3/p' <<<"$blobs" | sort)
  if [[ -n $menu_titles && $menu_titles == "$blob_titles" ]]; then ok "the menu's $(wc -l <<<"$menu_titles") articles and pictures are the archive's"
  else fail "the character reader's menu and vxtool list name different articles and pictures:"; diff <(echo "$menu_titles") <(echo "$blob_titles"); fi
else
  fail "vxtool list of $issue failed: $(cat "$work/vxtool.err")"
fi

if ((failures > 0)); then
  $keep && echo "$failures failed; the files are in $work"
  $keep || echo "$failures failed"
  exit 1
fi
echo "PASS: the installed packages run"
