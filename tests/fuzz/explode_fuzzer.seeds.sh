#!/usr/bin/env bash
# Seeds for explode_fuzzer: the format's published example and small streams of both literal modes.
set -euo pipefail
out=$1
printf '\x00\x04\x82\x24\x25\x8f\x80\x7f' >"$out/test-vector"        # "AIAIAIAIAIAIA"
printf '\x00\x06\x01\xff' >"$out/empty-plain-4096"
printf '\x01\x04\x01\xff' >"$out/empty-coded-1024"
# "AIAIAIAIAIAIA, vortamellix VORTAMELLIX!" CR LF, coded literals, 2,048-byte dictionary (vxtool implode).
printf '\x01\x05\x62\x41\xf2\x80\xef\x21\xe8\x9a\xe2\x90\x6d\xd3\xb4\xc0\x7b\x30\xb8\x1c\x96\x18\xd9' >"$out/coded-literals"
printf '\xe5\xf3\x05\xa0\x83\x92\x88\x38\xe0\x1f' >>"$out/coded-literals"
