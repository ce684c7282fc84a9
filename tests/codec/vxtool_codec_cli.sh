#!/usr/bin/env bash
# vxtool implode / explode from the command line: round trips, the reported stream length, exit codes
# (0 done, 1 damaged input, 2 wrong arguments) and files written whole or not at all.
# Usage: vxtool_codec_cli.sh VXTOOL
set -uo pipefail
vxtool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

check() {  # check NAME EXPECTED-EXIT COMMAND...
  local name=$1 expected=$2
  shift 2
  "$@" >"$work/stdout" 2>"$work/stderr"
  local got=$?
  if [[ $got -ne $expected ]]; then
    echo "FAIL $name: exit $got, expected $expected"; cat "$work/stderr"; failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}
expect() {  # expect NAME CONDITION...
  local name=$1
  shift
  if "$@"; then passes=$((passes + 1)); else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# A text of 20,000 bytes and some binary bytes.
for i in $(seq 1 400); do echo "Line $i of the VORTAMELLIX test text, with repeats and repeats."; done | head -c 20000 >"$work/text"
head -c 9000 /dev/urandom >"$work/random"

for options in "" "--coded-literals" "--dictionary 1024" "--coded-literals --dictionary 2048"; do
  for input in text random; do
    # shellcheck disable=SC2086
    check "implode $options $input" 0 "$vxtool" implode $options "$work/$input" "$work/$input.imp"
    check "explode $options $input" 0 "$vxtool" explode "$work/$input.imp" "$work/$input.out"
    expect "round trip $options $input" cmp -s "$work/$input" "$work/$input.out"
    size=$(stat -c %s "$work/$input.imp")
    expect "reported length $options $input" grep -q "stream of $size input bytes" "$work/stdout"
  done
done

# An output of many write pieces (3 MB of a repeating text): every piece lands, in order.
for i in $(seq 1 150); do cat "$work/text"; done >"$work/big"
check "implode big" 0 "$vxtool" implode "$work/big" "$work/big.imp"
check "explode big" 0 "$vxtool" explode "$work/big.imp" "$work/big.out"
expect "big round trip" cmp -s "$work/big" "$work/big.out"

# Header bytes: literal mode and dictionary code.
"$vxtool" implode --coded-literals --dictionary 2048 "$work/text" "$work/h.imp" >/dev/null
expect "header bytes" test "$(head -c 2 "$work/h.imp" | od -An -tx1 | tr -d ' ')" = "0105"

# A stream followed by other bytes: only the stream is used.
cat "$work/text.imp" "$work/random" >"$work/joined"
check "explode joined" 0 "$vxtool" explode "$work/joined" "$work/joined.out"
expect "joined output" cmp -s "$work/text" "$work/joined.out"
expect "joined length" grep -q "stream of $(stat -c %s "$work/text.imp") input bytes (of $(stat -c %s "$work/joined")" "$work/stdout"

# Damaged input fails with a message and leaves the target as it was.
echo "keep me" >"$work/existing"
printf '\x00\x06\x03' >"$work/truncated"
check "explode truncated" 1 "$vxtool" explode "$work/truncated" "$work/existing"
expect "truncated message" grep -q "input ended before the end code" "$work/stderr"
expect "existing kept" grep -q "keep me" "$work/existing"
printf '\x07\x06\x01\xff' >"$work/badheader"
check "explode bad header" 1 "$vxtool" explode "$work/badheader" "$work/bad.out"
expect "bad header message" grep -q "bad header bytes" "$work/stderr"
expect "no output on failure" test ! -e "$work/bad.out"
check "explode missing file" 1 "$vxtool" explode "$work/nonexistent" "$work/x.out"

# Wrong arguments.
check "no arguments" 2 "$vxtool"
check "unknown command" 2 "$vxtool" frobnicate
check "implode one file" 2 "$vxtool" implode "$work/text"
check "implode bad dictionary" 2 "$vxtool" implode --dictionary 8192 "$work/text" "$work/x"
expect "usage shown" grep -q "usage: vxtool implode" "$work/stderr"
check "explode three files" 2 "$vxtool" explode a b c
check "help" 0 "$vxtool" --help
expect "help lists implode" grep -q "implode" "$work/stdout"
expect "help lists explode" grep -q "explode" "$work/stdout"

# No temporary file stays behind.
expect "no leftovers" test "$(find "$work" -name '*.tmp*' | wc -l)" -eq 0

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
