#!/bin/sh
# Runs bench_idle_cpu on a virtual X server of its own: SDL's x11 driver, as on a desktop.
# Usage: bench/idle_cpu/run.sh BUILD_DIR [seconds]
set -eu
build_dir=${1:?usage: run.sh BUILD_DIR [seconds]}
seconds=${2:-10}
bench="$build_dir/bin/bench_idle_cpu"
[ -x "$bench" ] || { echo "run.sh: $bench not built (cmake --build $build_dir --target bench_idle_cpu)" >&2; exit 1; }
exec "$(dirname "$0")/../support/on_virtual_display.sh" "$bench" "$seconds"
