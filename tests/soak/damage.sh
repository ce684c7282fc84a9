#!/usr/bin/env bash
# The full run of the damage harness: a few hundred seeded cases over the demo issue, with figures.
# Usage: tests/soak/damage.sh [BUILD-FOLDER [CASES [SEED]]]
set -euo pipefail
build=${1:-build}
cases=${2:-400}
seed=${3:-44}
cmake --build "$build" -j4 --target vx_damage >/dev/null
exec "$build/bin/vx_damage" "$build/issue/RO#44.EXE" "$build/test-tmp/damage-full" "$cases" "$seed"
