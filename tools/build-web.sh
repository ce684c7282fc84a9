#!/usr/bin/env bash
# Builds the reader as a web page into BUILD/web: index.html, its script and style, the JavaScript
# loader, the WebAssembly module and the demo issue's RO#44.EXE, servable as static files.
#
# Usage: tools/build-web.sh BUILD [JOBS]
# BUILD is the native build folder (built already: the generated tables and RO#44.EXE come from it).
# libopenmpt and zlib are compiled from Debian's source packages, fetched once into BUILD/web-sources
# (tools/install-deps.sh web adds the source line they need).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: build-web.sh BUILD [JOBS]}" && pwd)
jobs=${2:-$(nproc)}
sources=$build/web-sources

command -v emcmake >/dev/null || { echo "build-web.sh: emscripten is missing (tools/install-deps.sh web)" >&2; exit 1; }
[[ -f "$build/issue/RO#44.EXE" ]] || { echo "build-web.sh: $build/issue/RO#44.EXE is missing: build first" >&2; exit 1; }

# The source packages of the libraries, each unpacked once.
# shellcheck source=common/source_packages.sh
source "$root/tools/common/source_packages.sh"
openmpt_source=$(fetch_source "$sources" libopenmpt web)
zlib_source=$(fetch_source "$sources" zlib web)

# At -O2 emcc's JavaScript optimiser needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
emcmake cmake -S "$root/web" -B "$build/web-build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DVX_HOST_BUILD="$build" -DVX_OPENMPT_SOURCE="$openmpt_source" -DVX_ZLIB_SOURCE="$zlib_source" \
  -DVX_SITE="$build/web" >/dev/null
cmake --build "$build/web-build" -j "$jobs"
# The demo issue as static pages beside the reader, for the page's "Text version" link.
rm -rf "$build/web/text"
"$build/bin/vxtool" export "$build/issue/RO#44.EXE" --html "$build/web/text" --epub "$build/web/text/vortamellix44.epub"
echo "The page is in $build/web; to read it: (cd $build/web && python3 -m http.server 8000 --bind 127.0.0.1), then open http://127.0.0.1:8000/"
