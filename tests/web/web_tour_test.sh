#!/usr/bin/env bash
# End to end in the web page: the demo issue's tours (tests/e2e/tour.steps, and keyboard_tour.steps by
# keyboard and wheel alone) once in vxplay and once in the reader's page in headless Chromium
# (web_tour.mjs), shot by shot.
#
# Usage: web_tour_test.sh VXPLAY VXTOOL ISSUE_FOLDER SITE WORK_FOLDER
# Exits 77 (skipped) when the page is not built (make web), or Chromium or the test's node modules
# (tools/install-deps.sh web) are missing.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/window_driver.sh
source "$here/../e2e/window_driver.sh"

vxplay=${1:?usage: web_tour_test.sh VXPLAY VXTOOL ISSUE_FOLDER SITE WORK_FOLDER}
vxtool=${2:?}
issue="${3:?}/RO#44.EXE"
site=${4:?}
work=${5:?}
steps="$here/../e2e/tour.steps"
keyboard_steps="$here/../e2e/keyboard_tour.steps"

[[ -f $site/vortamellix.wasm ]] || { echo "SKIPPED: the web page is not built (make web)"; exit 77; }
command -v node >/dev/null || { echo "SKIPPED: node is not installed"; exit 77; }
[[ -x ${CHROMIUM:-/usr/bin/chromium} ]] || { echo "SKIPPED: chromium is not installed"; exit 77; }
[[ -d $here/node_modules/puppeteer-core ]] || { echo "SKIPPED: the test's node modules are missing (tools/install-deps.sh web)"; exit 77; }
cmp -s "$issue" "$site/RO#44.EXE" || { echo "FAIL: the page's RO#44.EXE is not the demo issue's: make web again"; exit 1; }

rm -rf "$work"
mkdir -p "$work/page" "$work/extracted"
vxplay_tour "$vxplay" "$issue" "$steps" "$work/vxplay" "$work/tour.vxplay" || exit 1
# The tour by keyboard and wheel alone.
vxplay_tour "$vxplay" "$issue" "$keyboard_steps" "$work/vxplay-keyboard" "$work/keyboard.vxplay" || exit 1
# The way to the attached program, as the page taps it: menu page 6, the pointer where the last tap was.
mkdir -p "$work/vxplay-taps"
cp "$issue" "$work/vxplay-taps/"
printf '%s\n' "key n" "key 0" "click 320 240" "click 100 450" "click 100 450" "click 100 450" "click 100 450" \
  "click 100 450" "shot ../vxplay/taps-menu-6.png" >"$work/taps.vxplay"
(cd "$work/vxplay-taps" && "$vxplay" --script ../taps.vxplay >vxplay.out 2>vxplay.err)
[[ -f $work/vxplay/taps-menu-6.png ]] || { echo "FAIL: vxplay made no shot of menu page 6:"; cat "$work/vxplay-taps/vxplay.err"; exit 1; }
# The sound of the intro as vxplay renders it, in the first replay rate and style.
mkdir -p "$work/vxplay-intro"
cp "$issue" "$work/vxplay-intro/"
printf '%s\n' "key i" "key 1" "key 1" "key 1" "key 0" "frames 150" >"$work/intro.vxplay"
(cd "$work/vxplay-intro" && "$vxplay" --script ../intro.vxplay --audio ../intro.wav >vxplay.out 2>vxplay.err)
[[ -s $work/intro.wav ]] || { echo "FAIL: vxplay wrote no sound of the intro:"; cat "$work/vxplay-intro/vxplay.err"; exit 1; }
"$vxtool" extract "$issue" "$work/extracted" >/dev/null || { echo "FAIL: vxtool extract"; exit 1; }

node "$here/web_tour.mjs" "$site" "$steps" "$work/vxplay" "$work/extracted" "$work/page" \
  "$keyboard_steps" "$work/vxplay-keyboard"
