#!/usr/bin/env bash
# Seeds for manifest_fuzzer: the demo issue's manifest and one of its articles (byte 0 is the option
# byte), and small manifests breaking one layout rule each.
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)

{ printf '\x00'; cat "$root/issue/issue.txt"; } >"$out/demo-manifest"
{ printf '\x01'; cat "$root/issue/issue.txt"; } >"$out/demo-manifest-transliterated"
article=$(ls "$root"/issue/articles/*.txt | head -1)
{ printf '\x00'; cat "$article"; } >"$out/demo-article"
printf '\x00page\nheading  A\narticle  Title  a.txt\n' >"$out/one-page"
printf '\x00page\narticle  Title  a.txt\n' >"$out/row-before-heading"
printf '\x00page\nheading  lower\n' >"$out/lowercase-heading"
printf '\x00page\nheading  A\nattachment  NOT AN 8.3 NAME  x.exe\n' >"$out/attachment-name"
printf '\x01page\r\nheading\tÍRÁS\r\narticle\tŐsz\tb.txt\r\n' >"$out/tabs-and-crlf"
printf '\x00bogus keyword\n' >"$out/unknown-keyword"
printf '\x00\xc3\x28 malformed\r\n' >"$out/malformed-utf8"
