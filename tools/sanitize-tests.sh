#!/usr/bin/env bash
# The whole test suite under the address (with leak checking) and undefined-behaviour sanitizers:
# configures BUILD_DIR with -DVX_SANITIZE=ON, builds everything there (the generated pictures, music
# and demo issue included, so nothing comes from an uninstrumented build) and runs ctest. Fails on
# the first sanitizer report: every report aborts the test that made it.
# Usage: tools/sanitize-tests.sh BUILD_DIR   (JOBS overrides the parallelism, nproc)
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
jobs=${JOBS:-$(nproc)}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

mkdir -p "$build"
cmake -S "$root" -B "$build" -DVX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
started=$SECONDS
cmake --build "$build" -j "$jobs"
echo "built in $((SECONDS - started)) s"
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
echo "tests ran in $((SECONDS - started)) s"
exit "$status"
