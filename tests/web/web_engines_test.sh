#!/usr/bin/env bash
# The reader's web page in Firefox ESR or in WebKitGTK (web_engines.mjs): the keyboard tour beside
# vxplay's shots of it, the answers as buttons and the text twin, under the strict policy, served
# compressed. WebKitGTK runs through WebKitWebDriver on a virtual X server of its own.
#
# Usage: web_engines_test.sh ENGINE VXPLAY ISSUE_FOLDER SITE WORK_FOLDER   (ENGINE: firefox or webkit)
# Exits 77 (skipped) when the page is not built (make web), or the engine or the test's node modules
# (tools/install-deps.sh web) are missing.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/window_driver.sh
source "$here/../e2e/window_driver.sh"

engine=${1:?usage: web_engines_test.sh ENGINE VXPLAY ISSUE_FOLDER SITE WORK_FOLDER}
vxplay=${2:?}
issue="${3:?}/RO#44.EXE"
site=${4:?}
work=${5:?}
steps="$here/../e2e/keyboard_tour.steps"
minibrowser=${MINIBROWSER:-/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/webkit2gtk-4.1/MiniBrowser}

[[ -f $site/vortamellix.wasm ]] || { echo "SKIPPED: the web page is not built (make web)"; exit 77; }
command -v node >/dev/null || { echo "SKIPPED: node is not installed"; exit 77; }
case $engine in
  firefox)
    [[ -x ${FIREFOX:-/usr/bin/firefox-esr} ]] || { echo "SKIPPED: firefox-esr is not installed"; exit 77; }
    [[ -d $here/node_modules/puppeteer-core ]] || { echo "SKIPPED: the test's node modules are missing (tools/install-deps.sh web)"; exit 77; }
    ;;
  webkit)
    command -v WebKitWebDriver >/dev/null || { echo "SKIPPED: WebKitWebDriver is not installed (webkit2gtk-driver)"; exit 77; }
    [[ -x $minibrowser ]] || { echo "SKIPPED: WebKitGTK's MiniBrowser is missing ($minibrowser)"; exit 77; }
    command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
    [[ -d $here/node_modules/selenium-webdriver ]] || { echo "SKIPPED: the test's node modules are missing (tools/install-deps.sh web)"; exit 77; }
    ;;
  *) echo "usage: web_engines_test.sh firefox|webkit VXPLAY ISSUE_FOLDER SITE WORK_FOLDER" >&2; exit 2 ;;
esac
cmp -s "$issue" "$site/RO#44.EXE" || { echo "FAIL: the page's RO#44.EXE is not the demo issue's: make web again"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
vxplay_tour "$vxplay" "$issue" "$steps" "$work/vxplay-keyboard" "$work/keyboard.vxplay" || exit 1

driver_pid=
cleanup() {
  [[ -n $driver_pid ]] && kill "$driver_pid" 2>/dev/null && wait "$driver_pid" 2>/dev/null
  [[ -n ${XVFB_PID:-} ]] && stop_xvfb
}
trap cleanup EXIT

if [[ $engine == webkit ]]; then
  start_xvfb 1280x1024x24 || exit 1
  port=$(node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); })')
  WebKitWebDriver --port="$port" >"$work/webdriver.log" 2>&1 &
  driver_pid=$!
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
  done
  export WEBKIT_DRIVER_URL="http://127.0.0.1:$port" MINIBROWSER="$minibrowser"
fi
node "$here/web_engines.mjs" "$engine" "$site" "$steps" "$work/vxplay-keyboard" "$work"
