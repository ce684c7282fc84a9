#!/usr/bin/env bash
# The reader's start-up in its window, on a virtual X server: the CPU it has used (every thread) when
# its first menu waits for a click, without music, and its threads there; the start-up's own work is
# that less its three fades. Beside the anchors: opening the window backend and showing one picture,
# and one fade shown through it (window_startup_anchor), on the same X server.
# Usage: bench/startup/run.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"

if tool=$(missing_window_tool); then echo "startup: $tool is not installed" >&2; exit 1; fi
for program in bin/vxplay bin/window_startup_anchor "issue/RO#44.EXE"; do
  [[ -x $build/$program ]] || { echo "startup: $build/$program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'stop_reader; stop_xvfb; rm -rf "$work"' EXIT
start_xvfb 1280x1024x24 || exit 1
mkdir -p "$work/vxplay" "$work/window" "$work/captures"
cp "$build/issue/RO#44.EXE" "$work/vxplay/"
cp "$build/issue/RO#44.EXE" "$work/window/"
cat >"$work/menu.steps" <<'STEPS'
key n
key 0
window 640 480
shot title
click 320 240
shot menu-1-pointer-reset
STEPS
steps_to_vxplay_script "$work/menu.steps" >"$work/menu.vxplay"
# The script ends at the menu (vxplay reports that the script ran out): only the shots count.
(cd "$work/vxplay" && "$build/bin/vxplay" --script ../menu.vxplay >/dev/null 2>&1)
[[ -f $work/vxplay/menu-1-pointer-reset.png ]] || { echo "startup: vxplay did not reach the menu" >&2; exit 1; }

# CPU time of every thread of process $1 so far, in milliseconds (the scheduler's nanoseconds).
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }'; }

anchor=$(SDL_VIDEODRIVER=x11 "$build/bin/window_startup_anchor") || { echo "startup: the anchor failed" >&2; exit 1; }
open_ms=$(awk '$1 == "open" { print $2 }' <<<"$anchor")
fade_ms=$(awk '$1 == "fade" { print $2 }' <<<"$anchor")

start_reader "$work/window"
find_window || exit 1
run_window_tour "$work/menu.steps" "$work/vxplay" "$work/captures" || exit 1
total_ms=$(cpu_ms "$READER_PID")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$READER_PID/status")
xdotool mousemove --window "$WINDOW" 376 450 click 1
wait_reader_exit || exit 1

echo "startup: the reader in its window, no music, to the first menu (ms of CPU, every thread)"
printf '  %-52s %8.1f\n' "RO#44.EXE, start-up to the first menu" "$total_ms"
printf '  %-52s %8.1f\n' "RO#44.EXE, the same less its 3 fades" "$(awk -v t="$total_ms" -v f="$fade_ms" 'BEGIN { print t - 3 * f }')"
printf '  %-52s %8d\n' "RO#44.EXE, threads at the first menu" "$threads"
printf '  %-52s %8.1f\n' "anchor: the window backend opened, one picture shown" "$open_ms"
printf '  %-52s %8.1f\n' "anchor: one 64-frame fade shown in the window" "$fade_ms"
