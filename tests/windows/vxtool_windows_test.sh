#!/usr/bin/env bash
# vxtool and vxtool.exe (under Wine) across the two systems: either packs the demo issue on either
# reader, and the same reader gives the same issue file whichever vxtool packed it; `list` and
# `extract` of either tool read both issue files alike; and the data block and archive that follow the
# Linux (ELF) and the Windows (PE) reader are the same bytes.
#
# Usage: vxtool_windows_test.sh VXTOOL SOURCE_FOLDER GENERATED_FOLDER LINUX_READER ISSUE_FOLDER WINDOWS_FOLDER BUILD WORK
# Exits 77 (skipped) until `make windows` has built the Windows programs.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"

vxtool=${1:?usage: vxtool_windows_test.sh VXTOOL SOURCE GENERATED LINUX_READER ISSUE_FOLDER WINDOWS_FOLDER BUILD WORK}
source_folder=${2:?}
generated=${3:?}
linux_reader=${4:?}
linux_issue="${5:?}/RO#44.EXE"
windows=${6:?}
build=${7:?}
work=${8:?}
windows_issue="$windows/issue/RO#44.EXE"

start_windows_test "$windows" "$build" "$work"
vxtool_exe() { wine "$windows/vxtool.exe" "$@"; }

# The file's bytes after its executable image: the data block and the archive.
after_image() {
  local end
  end=$("$vxtool" list "$1" | sed -n 's/^.* image of \([0-9]*\) bytes.*$/\1/p' | head -n 1)
  [[ -n $end ]] || { echo "no image end in vxtool list of $1" >&2; return 1; }
  tail -c +"$((end + 1))" "$1"
}

# What follows the ELF and the PE reader.
[[ $("$vxtool" list "$linux_issue" | head -n 1) == *"ELF image"* ]] || fail "the Linux issue is not listed as ELF"
[[ $("$vxtool" list "$windows_issue" | head -n 1) == *"PE image"* ]] || fail "the Windows issue is not listed as PE"
after_image "$linux_issue" >"$work/linux.block" && after_image "$windows_issue" >"$work/windows.block" || fail "image ends"
[[ -s $work/linux.block ]] && cmp -s "$work/linux.block" "$work/windows.block" ||
  fail "the data block and archive after the ELF and the PE reader differ"

# Either vxtool on either reader: the same reader gives the same file.
"$vxtool" pack "$source_folder" --search "$generated" --reader "$windows/vxreader.exe" -o "$work/linux-on-pe.exe" \
  >/dev/null || fail "vxtool pack --reader vxreader.exe"
vxtool_exe pack "$source_folder" --search "$generated" --reader "$windows/vxreader.exe" -o "$work/windows-on-pe.exe" \
  >/dev/null 2>"$work/pack.err" || fail "vxtool.exe pack --reader vxreader.exe: $(cat "$work/pack.err")"
vxtool_exe pack "$source_folder" --search "$generated" --reader "$linux_reader" -o "$work/windows-on-elf" \
  >/dev/null 2>"$work/pack.err" || fail "vxtool.exe pack --reader vxreader: $(cat "$work/pack.err")"
for pair in "linux-on-pe.exe:$windows_issue" "windows-on-pe.exe:$windows_issue" "windows-on-elf:$linux_issue"; do
  cmp -s "$work/${pair%%:*}" "${pair#*:}" || fail "${pair%%:*} is not the bytes of ${pair#*:}"
done

# list and extract: the two tools, the two issue files, one result.
"$vxtool" list "$linux_issue" | tail -n +2 >"$work/list.expected"
for issue in "$linux_issue" "$windows_issue"; do
  vxtool_exe list "$issue" 2>/dev/null | tr -d '\r' | tail -n +2 >"$work/list.got"
  cmp -s "$work/list.expected" "$work/list.got" || fail "vxtool.exe list $(basename "$(dirname "$issue")")/RO#44.EXE: $(diff "$work/list.expected" "$work/list.got" | head -n 3)"
done
"$vxtool" extract "$linux_issue" "$work/extract-linux" >/dev/null || fail "vxtool extract"
vxtool_exe extract "$windows_issue" "$work/extract-windows-exe" >/dev/null 2>&1 || fail "vxtool.exe extract"
"$vxtool" extract "$windows_issue" "$work/extract-windows" >/dev/null || fail "vxtool extract of the Windows issue"
# vxtool.exe writes the characters Windows reserves in a file name (: * ? " < > |) as '_'.
mkdir -p "$work/extract-linux-as-windows"
for file in "$work/extract-linux"/*; do
  name=$(basename "$file" | tr ':*?"<>|' '_______')
  cp "$file" "$work/extract-linux-as-windows/$name"
done
for pair in extract-windows-exe:extract-linux-as-windows extract-windows:extract-linux; do
  if ! diff -r "$work/${pair#*:}" "$work/${pair%%:*}" >"$work/${pair%%:*}.diff"; then
    fail "${pair%%:*} differs from vxtool extract of the Linux issue: $(head -n 3 "$work/${pair%%:*}.diff")"
  fi
done
files=$(find "$work/extract-linux" -type f | wc -l)
((files > 50)) || fail "vxtool extract wrote only $files files"

((failures == 0)) || exit 1
echo "PASS: the same data block and archive after the ELF and the PE reader; either vxtool packs either reader to the same bytes; list and extract ($files files) alike"
