#!/usr/bin/env bash
# Seeds for text_reader_fuzzer. Each input: work_length (2 bytes), the filler of the buffer's rest,
# the page turns, then the WorkBuffer from offset 0: 9 bytes before the article, the article, 0xFF.
set -euo pipefail
out=$1

# An article of $1 numbered lines, ended by CR LF and the end mark 26.
lines() { for ((i = 1; i <= $1; ++i)); do printf 'Line %d of the article.\r\n' "$i"; done; printf '\x1a'; }
prefix() { printf '\x00\x00%b%b' "$1" "$2"; head -c 9 /dev/zero; }

{ prefix '\x00' '\xff'; printf '\xff'; } >"$out/empty-article"
for n in 19 20 21 40 513; do { prefix '\x00' '\x5a'; lines "$n"; printf '\xff'; } >"$out/lines-$n"; done
{ prefix '\x00' '\x0f'; printf '%0100d\r\nshort\r\n\x1a\xff' 7; } >"$out/long-line-wraps"
{ prefix '\x00' '\xaa'; printf 'no line end, straight into the end\xff'; } >"$out/unended-last-line"
# No 0xFF anywhere: the buffer's end ends the walk; all CRs make the most pages there can be.
prefix '\x0d' '\x55' >"$out/all-carriage-returns"
{ prefix '\x00' '\x33'; printf 'a\rb\rc\x00d\r\n'; } >"$out/no-end-mark"
