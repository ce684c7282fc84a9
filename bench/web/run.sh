#!/usr/bin/env bash
# The reader's web page (make web): the WebAssembly module's size, raw and gzipped, beside the native
# reader program's; then page_bench.mjs in headless Chromium: the page's load to the music question and
# its idle CPU on the first menu, without and with music, each beside its anchor; Lighthouse's mobile
# score served compressed beside a blank page's.
# Usage: bench/web/run.sh BUILD_DIR [seconds]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [seconds]}" && pwd)
seconds=${2:-5}
site=$build/web

if [[ ! -f $site/vortamellix.wasm ]]; then echo "web: the page is not built (make web)"; exit 0; fi
if [[ ! -d $here/../../tests/web/node_modules/puppeteer-core ]]; then
  echo "web: the test's node modules are missing (tools/install-deps.sh web)" >&2
  exit 1
fi

mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }
wasm=$(stat -c %s "$site/vortamellix.wasm")
wasm_gz=$(gzip -9 -c "$site/vortamellix.wasm" | wc -c)
loader=$(stat -c %s "$site/vortamellix.js")
native=$(mktemp)
trap 'rm -f "$native"' EXIT
strip -o "$native" "$build/bin/vxreader" 2>/dev/null || cp "$build/bin/vxreader" "$native"
native_size=$(stat -c %s "$native")
native_gz=$(gzip -9 -c "$native" | wc -c)

echo "== web page"
echo "| what | figure | anchor |"
echo "|---|---|---|"
echo "| the page's WebAssembly module (\`web\`) | $(mb "$wasm") raw, $(mb "$wasm_gz") gzipped; loader $(mb "$loader") | the native reader program, stripped: $(mb "$native_size"), $(mb "$native_gz") gzipped |"
node "$here/page_bench.mjs" "$site" "$seconds"
node "$here/lighthouse_bench.mjs" "$site"
