#!/usr/bin/env bash
# Seeds for picture_chunk_fuzzer: small PCX streams with the header's height 480, 200 and 350, a run
# code split from its value by a chunk boundary, a stream of exactly two chunks, and last chunks
# shorter and longer than the palette.
set -euo pipefail
out=$1

# A 128-byte PCX header (version 5, encoding 1, 8 bits) whose vertical resolution field is $1 (< 65536).
header() {
    printf '\x0a\x05\x01\x08\x00\x00\x00\x00\x7f\x02\xdf\x01\x80\x02'
    printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"
    head -c 112 /dev/zero
}
# $2 bytes of a pattern: single pixels, a run of 63, a run code 0xC0 (one pixel).
pixels() { head -c "$1" < <(while :; do printf '\x01\x02\xff\x07\xc0\x09\x3f'; done) 2>/dev/null || true; }
palette() { head -c 768 < <(while :; do printf '\x00\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0'; done) 2>/dev/null || true; }

{ header 480; pixels 300; printf '\x0c'; palette; } >"$out/height-480"
{ header 200; pixels 300; printf '\x0c'; palette; } >"$out/height-200"
{ header 350; pixels 300; printf '\x0c'; palette; } >"$out/height-350"
# The first chunk ends with a run code: its value is the second chunk's first byte.
{ header 480; head -c $((4096 - 128 - 1)) /dev/zero; printf '\xc5\x33'; pixels 1000; printf '\x0c'; palette; } \
    >"$out/run-across-chunks"
# 8,192 bytes: the last chunk is empty and the palette is the previous chunk's tail.
{ header 480; pixels $((8192 - 128 - 769)); printf '\x0c'; palette; } >"$out/two-whole-chunks"
# A last chunk of 300 bytes: the palette begins in the previous chunk.
{ header 480; pixels $((4096 + 300 - 128 - 769)); printf '\x0c'; palette; } >"$out/short-last-chunk"
header 480 | head -c 20 >"$out/header-only"
