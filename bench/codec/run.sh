#!/usr/bin/env bash
# Whole-process explode: vxtool explode beside a StormLib explode program on a 47 MB stream.
# Usage: bench/codec/run.sh BUILD_DIR [RUNS]
set -uo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR [RUNS]}" && pwd)
for program in bin/vxtool bin/explode_process bin/stormlib_explode_file; do
  [[ -x $build/$program ]] || { echo "codec: $build/$program is not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/explode_process" "$work" "$build/bin/vxtool" "$build/bin/stormlib_explode_file" "${2:-5}"
