#!/bin/sh
# Runs audio_idle_cpu on a virtual X server of its own (SDL's x11 driver), with SDL's dummy audio
# driver unless SDL_AUDIODRIVER names another: the audio thread calls back in real time either way.
# Usage: bench/audio/run.sh BUILD_DIR [seconds]
set -eu
build_dir=${1:?usage: run.sh BUILD_DIR [seconds]}
seconds=${2:-10}
bench="$build_dir/bin/audio_idle_cpu"
[ -x "$bench" ] || { echo "run.sh: $bench not built (cmake --build $build_dir --target audio_idle_cpu)" >&2; exit 1; }
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec "$(dirname "$0")/../support/on_virtual_display.sh" "$bench" "$seconds"
