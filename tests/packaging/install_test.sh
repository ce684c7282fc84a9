#!/usr/bin/env bash
# cmake --install with prefix /usr into a DESTDIR: every file in its place, the launcher naming the
# installed issue, and the desktop entry, metainfo and icon naming each other and the launcher.
# Usage: install_test.sh CMAKE BUILD-FOLDER
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
root=$work/root
install_into "$root" /usr
usr=$root/usr
id=hu.vortamellix.Reader44

for program in vxreader vxtool vxplay modcompose vortamellix44; do
  expect "bin/$program is an executable file" test -f "$usr/bin/$program" -a -x "$usr/bin/$program"
done
issue="$usr/$issue_dir/RO#44.EXE"
expect "the demo issue is installed executable" test -f "$issue" -a -x "$issue"
expect "the installed issue is the built one" cmp -s "$issue" "$build/issue/RO#44.EXE"
expect "the desktop entry is installed" test -f "$usr/share/applications/$id.desktop"
expect "the metainfo is installed" test -f "$usr/share/metainfo/$id.metainfo.xml"
expect "the scalable icon is installed" test -f "$usr/share/icons/hicolor/scalable/apps/$id.svg"
if [[ -f "$build/packaging/icons/256x256/$id.png" ]]; then
  expect "the rendered icon is installed" test -f "$usr/share/icons/hicolor/256x256/apps/$id.png"
fi
expect "the issue makers' documents are installed" \
  test -f "$usr/share/doc/vortamellix44/issue-format.md" -a -f "$usr/share/doc/vortamellix44/score-format.md"
expect "the installed modcompose composes the demo intro" \
  "$usr/bin/modcompose" "$(dirname "$0")/../../issue/music/intro.score" "$work/intro.mod"
expect "the installed modcompose writes the module the build wrote" \
  cmp -s "$work/intro.mod" "$build/issue-generated/music/intro.mod"
for page in vortamellix44 REVERORA.EXE vxtool vxplay vxreader modcompose; do
  expect "the man page of $page is installed" test -f "$usr/share/man/man1/$page.1"
  if command -v groff >/dev/null; then
    expect "the man page of $page renders without a warning" \
      test -z "$(groff -man -Tutf8 -ww -z "$usr/share/man/man1/$page.1" 2>&1)"
  fi
done
metainfo=$usr/share/metainfo/$id.metainfo.xml
expect "the metainfo names a home page" grep -qE '<url type="homepage">https://[^<]+</url>' "$metainfo"
expect "the metainfo shows the tour's menu picture" grep -qE '<image>https://[^<]+/02-menu.png</image>' "$metainfo"
# The installed vxtool makes a new issue and packs it with the installed reader beside it, without
# the reader's debugging sections: in a build with them, the whole issue is smaller than the
# installed reader alone.
expect "the installed vxtool writes a new issue" "$usr/bin/vxtool" new "$work/new-issue"
expect "the installed vxtool packs it with the reader beside it" \
  "$usr/bin/vxtool" pack "$work/new-issue" -o "$work/new.EXE"
if grep -qa '\.debug_info' "$usr/bin/vxreader"; then
  expect "the packed issue carries a lean reader" \
    test "$(stat -c %s "$work/new.EXE")" -lt "$(stat -c %s "$usr/bin/vxreader")"
fi
expect "nothing is installed outside the prefix" test "$(ls -A "$root")" = usr

# The launcher is written for the prefix given at install time, not the one configured.
expect "the launcher names the issue under /usr" \
  grep -qxF "installed_issue='/usr/$issue_dir/RO#44.EXE'" "$usr/bin/vortamellix44"
expect "the launcher is a POSIX shell script that parses" sh -n "$usr/bin/vortamellix44"

desktop=$usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
expect "the desktop entry starts the installed launcher" test "$exec_line" = vortamellix44
expect "the desktop entry's icon is the installed icon" test "$(sed -n 's/^Icon=//p' "$desktop")" = "$id"
expect "the metainfo's id is the application id" grep -qF "<id>$id</id>" "$usr/share/metainfo/$id.metainfo.xml"
expect "the metainfo launches the installed desktop entry" \
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/share/metainfo/$id.metainfo.xml"
finish
