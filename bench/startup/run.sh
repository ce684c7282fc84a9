#!/usr/bin/env bash
# The reader's start-up in its window, on a virtual X server: the CPU it has used (every thread) when
# its first menu waits for a click, without music, and its threads there: the whole of it, its three
# fades included. Beside the anchor: a bare SDL window opened and one picture shown in it (bare_window),
# on the same X server. Then one 64-frame fade shown through the window backend
# (window_startup_anchor) in a 640x480 window, and in a window filling a 3840x2160 screen on each of
# SDL's software renderer and OpenGL (Mesa's llvmpipe where there is no GPU): the figures that choose
# the default path (render_path.h).
# Usage: bench/startup/run.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
# shellcheck source=../../tests/e2e/window_driver.sh
source "$root/tests/e2e/window_driver.sh"

if tool=$(missing_window_tool); then echo "startup: $tool is not installed" >&2; exit 1; fi
for program in bin/vxplay bin/bare_window bin/window_startup_anchor "issue/RO#44.EXE"; do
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

# The figure of LINE (open or fade) that PROGRAM prints.
figure() { awk -v line="$1" '$1 == line { print $2 }'; }
bare=$(SDL_VIDEODRIVER=x11 "$build/bin/bare_window" 640 480) || { echo "startup: the bare window failed" >&2; exit 1; }
open_ms=$(figure open <<<"$bare")
backend=$(SDL_VIDEODRIVER=x11 "$build/bin/window_startup_anchor") || { echo "startup: the anchor failed" >&2; exit 1; }
fade_ms=$(figure fade <<<"$backend")

start_reader "$work/window"
find_window || exit 1
run_window_tour "$work/menu.steps" "$work/vxplay" "$work/captures" || exit 1
total_ms=$(cpu_ms "$READER_PID")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$READER_PID/status")
xdotool mousemove --window "$WINDOW" 376 450 click 1
wait_reader_exit || exit 1

echo "startup: the reader in its window, no music, to the first menu (ms of CPU, every thread)"
printf '  %-52s %8.1f\n' "RO#44.EXE, start-up to the first menu, 3 fades in it" "$total_ms"
printf '  %-52s %8d\n' "RO#44.EXE, threads at the first menu" "$threads"
printf '  %-52s %8.1f\n' "anchor: a bare SDL window opened, one picture shown" "$open_ms"
printf '  %-52s %8.1f\n' "one 64-frame fade in the 640x480 window" "$fade_ms"
stop_xvfb

# A fade at 4K, fullscreen size, on each renderer.
start_xvfb 3840x2160x24 || exit 1
for renderer in software opengl; do
  fade=$(SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer "$build/bin/window_startup_anchor" 3840 2160 | figure fade) ||
    { echo "startup: no $renderer window at 3840x2160" >&2; exit 1; }
  printf '  %-52s %8.1f\n' "one 64-frame fade, 3840x2160, $renderer" "$fade"
done
