#!/bin/sh
# Runs audio_idle_cpu on a virtual X server of its own (SDL's x11 driver), with SDL's dummy audio
# driver unless SDL_AUDIODRIVER names another: the audio thread calls back in real time either way.
# Usage: bench/audio/run.sh BUILD_DIR [seconds]
set -eu
build_dir=${1:?usage: run.sh BUILD_DIR [seconds]}
seconds=${2:-10}
bench="$build_dir/bin/audio_idle_cpu"
[ -x "$bench" ] || { echo "run.sh: $bench not built (cmake --build $build_dir --target audio_idle_cpu)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is not installed" >&2; exit 1; }

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT INT TERM

# Xvfb writes its display number once it accepts clients.
tries=0
while [ ! -s "$display_file" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "run.sh: Xvfb exited" >&2; exit 1; }
    sleep 0.1
done
display=":$(head -n 1 "$display_file")"

DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$bench" "$seconds"
