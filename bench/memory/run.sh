#!/usr/bin/env bash
# Peak resident memory of the reader on the demo issue's tour (the window test's tour.steps): vxplay
# running it headless, and RO#44.EXE running it in its window on a virtual X server with music through
# SDL's disk audio driver; beside the anchors, vxplay printing its help and doing nothing else, and an
# SDL window with a renderer showing one picture, on the same X server.
# Usage: bench/memory/run.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
steps="$root/tests/e2e/tour.steps"
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"

for program in bin/vxplay bin/peak_rss bin/busy_poll_anchor "issue/RO#44.EXE"; do
  [[ -x $build/$program ]] || { echo "memory: $build/$program is not built" >&2; exit 1; }
done
peak_rss="$build/bin/peak_rss"

work=$(mktemp -d)
trap 'stop_reader; stop_xvfb; rm -rf "$work"' EXIT
mkdir -p "$work/vxplay" "$work/window" "$work/captures"
cp "$build/issue/RO#44.EXE" "$work/vxplay/"
cp "$build/issue/RO#44.EXE" "$work/window/"
steps_to_vxplay_script "$steps" >"$work/tour.vxplay"

"$peak_rss" "$work/help.kib" "$build/bin/vxplay" --help >/dev/null || { echo "memory: vxplay --help failed" >&2; exit 1; }
(cd "$work/vxplay" && "$peak_rss" "$work/vxplay.kib" "$build/bin/vxplay" --script ../tour.vxplay >/dev/null 2>&1) ||
  { echo "memory: vxplay did not finish the tour" >&2; exit 1; }

echo "memory: peak resident set size on the demo issue's tour (KiB)"
printf '  %-44s %8d\n' "anchor: vxplay --help" "$(cat "$work/help.kib")"
printf '  %-44s %8d\n' "vxplay, the tour" "$(cat "$work/vxplay.kib")"

if tool=$(missing_window_tool); then echo "memory: $tool is not installed: no window run" >&2; exit 1; fi
start_xvfb 1280x1024x24 || exit 1
SDL_VIDEODRIVER=x11 "$peak_rss" "$work/empty-window.kib" "$build/bin/busy_poll_anchor" 1 >/dev/null ||
  { echo "memory: no SDL window" >&2; exit 1; }
printf '  %-44s %8d\n' "anchor: an SDL window showing one picture" "$(cat "$work/empty-window.kib")"
start_reader "$work/window" "$peak_rss" "$work/window.kib"
find_window || exit 1
run_window_tour "$steps" "$work/vxplay" "$work/captures" || exit 1
wait_reader_exit || exit 1
[[ $READER_EXIT == 0 ]] || { echo "memory: the reader ended with $READER_EXIT" >&2; exit 1; }
printf '  %-44s %8d\n' "RO#44.EXE in its window, the tour" "$(cat "$work/window.kib")"
