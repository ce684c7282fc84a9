#!/usr/bin/env bash
# Whole-process explode: vxtool explode beside a StormLib explode program on a 47 MB stream of real
# files: the GNU GPL's text as Debian ships it, the demo issue's three modules and its plasma picture,
# back to back and repeated in that order (the same bytes on every Debian machine and build); then the
# peak memory of vxtool implode on the same content.
# Usage: bench/codec/run.sh BUILD_DIR [RUNS]
set -uo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR [RUNS]}" && pwd)
for program in bin/vxtool bin/explode_process bin/stormlib_explode_file; do
  [[ -x $build/$program ]] || { echo "codec: $build/$program is not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
generated="$build/issue-generated"
files=(/usr/share/common-licenses/GPL-3 "$generated/music/intro.mod" "$generated/music/one.mod"
  "$generated/music/two.mod" "$generated/pictures/plasma.pcx")
for file in "${files[@]}"; do
  [[ -s $file ]] || { echo "codec: $file is missing" >&2; exit 1; }
done
"$build/bin/explode_process" "$work" "$build/bin/vxtool" "$build/bin/stormlib_explode_file" "${2:-5}" "${files[@]}"
