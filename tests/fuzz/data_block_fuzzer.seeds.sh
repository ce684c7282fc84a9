#!/usr/bin/env bash
# Seeds for data_block_fuzzer (byte 0 is the option byte; 1 makes the data block's CRC right): a data
# block of blank tables, an MZ issue file holding it and a 16-byte archive, the same with a wrong
# archive length, a small ELF header, and a truncated block.
set -euo pipefail
out=$1

# magic, version 1, payload length 10,987, CRC 0 (the fuzzer fixes it), then the payload: blank menu
# records, blob_table[0] = $1 (as four little-endian bytes), the rest of the payload zero.
block() {
    printf 'VXISSUE\x1a\x01\x00\x00\x00\xeb\x2a\x00\x00\x00\x00\x00\x00'
    head -c $((216 * 42)) /dev/zero
    printf "$1"
    head -c $((10987 - 216 * 42 - 4)) /dev/zero
}
# An MZ header whose image is 32 bytes: one page, 32 bytes in it.
mz() { printf 'MZ\x20\x00\x01\x00'; head -c 26 /dev/zero; }

{ printf '\x01'; block '\xf0\xff\xff\xff'; } >"$out/blank-block"
{ printf '\x01'; mz; block '\xf0\xff\xff\xff'; head -c 16 /dev/zero; } >"$out/mz-issue"
{ printf '\x01'; mz; block '\xf1\xff\xff\xff'; head -c 16 /dev/zero; } >"$out/mz-issue-wrong-length"
{ printf '\x00'; mz; head -c 100 /dev/zero; } >"$out/mz-without-block"
# ELF64 header only: no program or section headers, 64 bytes of image.
{ printf '\x01\x7fELF\x02\x01\x01'; head -c 45 /dev/zero; printf '\x40\x00'; head -c 10 /dev/zero; block '\xf0\xff\xff\xff'; head -c 16 /dev/zero; } >"$out/elf-issue"
head -c 5001 "$out/blank-block" >"$out/truncated-block"
