#!/bin/sh
# Runs COMMAND on a virtual X server of its own (SDL's x11 driver, as on a desktop), then stops it.
# Usage: bench/support/on_virtual_display.sh COMMAND [ARGUMENTS]
set -eu
command -v Xvfb >/dev/null || { echo "on_virtual_display.sh: Xvfb is not installed" >&2; exit 1; }

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT INT TERM

# Xvfb writes its display number once it accepts clients.
tries=0
while [ ! -s "$display_file" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "on_virtual_display.sh: Xvfb did not start" >&2; exit 1; }
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "on_virtual_display.sh: Xvfb exited" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$display_file")" SDL_VIDEODRIVER=x11 "$@"
