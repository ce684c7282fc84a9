#!/usr/bin/env bash
# The deb-src entries install-deps.sh adds for the web build, in a scratch folder standing for
# /etc/apt: written once, only when the system has none; a second run changes nothing; a file that
# holds a stanza or a line twice (as an earlier version left it) is mended to hold each once.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sudo_cmd=()
export APT_SOURCES_DIR=$work/sources.list.d APT_SOURCES_LIST=$work/sources.list
source "$root/tools/apt-source-lines.sh"
mkdir -p "$APT_SOURCES_DIR"
: >"$APT_SOURCES_LIST"
cat >"$APT_SOURCES_DIR/debian.sources" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
SOURCES
ours=$APT_SOURCES_DIR/vortamellix-deb-src.sources
fail() { echo "FAIL: $*" >&2; exit 1; }
stanzas() { grep -c '^Types: deb-src' "$1"; }

add_source_lines >/dev/null || fail "the first run added nothing"
[[ -f $ours && $(stanzas "$ours") == 2 ]] || fail "expected two deb-src stanzas: $(cat "$ours" 2>/dev/null)"
[[ ! -e $APT_SOURCES_DIR/vortamellix-deb-src.list ]] || fail "an empty one-line file was written"
before=$(cat "$ours")
if add_source_lines >/dev/null; then fail "the second run changed the sources"; fi
[[ $(cat "$ours") == "$before" ]] || fail "the second run rewrote the file"

# A file that an earlier run wrote twice over is mended, each stanza kept once and in its order.
{ cat "$ours"; echo; cat "$ours"; } >"$ours.twice" && mv "$ours.twice" "$ours"
[[ $(stanzas "$ours") == 4 ]] || fail "the fixture holds the stanzas twice"
add_source_lines >/dev/null || fail "a file holding a stanza twice was not mended"
[[ $(cat "$ours") == "$before" ]] || fail "the mended file differs: $(cat "$ours")"
# The same with the repeated stanza glued to the one before it, without a blank line between them.
{ cat "$ours"; sed -n '1,/^$/p' "$ours" | sed '/^$/d'; } >"$ours.glued" && mv "$ours.glued" "$ours"
[[ $(stanzas "$ours") == 3 ]] || fail "the glued fixture holds three Types lines"
add_source_lines >/dev/null || fail "a file holding a glued stanza twice was not mended"
[[ $(cat "$ours") == "$before" ]] || fail "the mended glued file differs: $(cat "$ours")"
printf 'deb-src http://deb.debian.org/debian bookworm main\ndeb-src http://deb.debian.org/debian bookworm main\n' \
  >"$APT_SOURCES_DIR/vortamellix-deb-src.list"
add_source_lines >/dev/null || fail "a one-line file holding a line twice was not mended"
[[ $(grep -c . "$APT_SOURCES_DIR/vortamellix-deb-src.list") == 1 ]] || fail "the line is still there twice"

# A system file that ends without a blank line, read beside another: each stanza stays its own.
rm -f "$APT_SOURCES_DIR"/vortamellix-deb-src.*
printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: trixie\nComponents: main' >"$APT_SOURCES_DIR/extra.sources"
add_source_lines >/dev/null || fail "nothing was added beside two system files"
[[ $(stanzas "$ours") == 3 ]] || fail "expected three deb-src stanzas: $(cat "$ours")"
[[ $(awk 'BEGIN { RS = "" } { n += gsub(/Types:/, "&") > 1 } END { print n + 0 }' "$ours") == 0 ]] ||
  fail "a stanza holds two Types lines: $(cat "$ours")"
rm -f "$APT_SOURCES_DIR/extra.sources"

# A system that has deb-src entries of its own gets none of ours.
rm -f "$APT_SOURCES_DIR"/vortamellix-deb-src.*
echo "deb-src http://deb.debian.org/debian bookworm main" >"$APT_SOURCES_LIST"
if add_source_lines >/dev/null; then fail "entries were added beside the system's own deb-src line"; fi
[[ -z $(ls "$APT_SOURCES_DIR"/vortamellix-deb-src.* 2>/dev/null) ]] || fail "a file of ours was written"
echo "deb-src entries written once, only when missing; a file holding an entry twice mended"
