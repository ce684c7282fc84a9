#!/usr/bin/env bash
# A short fuzzing run: configures a clang build with libFuzzer and the address and undefined-behaviour
# sanitizers, builds every target named *_fuzzer (one per tests/fuzz/NAME_fuzzer.cpp) and runs each
# for SECONDS seconds (default 20). Fails when a target crashes or a sanitizer reports.
# The corpus grows in BUILD/corpus/NAME across runs; crash inputs land in BUILD/artifacts/.
# Usage: tests/fuzz/run-brief.sh [SECONDS]   (FUZZ_BUILD_DIR overrides the build folder, build/fuzz)
set -euo pipefail
seconds=${1:-20}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DVX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$instrument" -DCMAKE_CXX_FLAGS="$instrument" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }

targets=()
for source in "$root"/tests/fuzz/*_fuzzer.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --target "${targets[@]}" -j"$(nproc)"

mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seeds=$root/tests/fuzz/$target.seeds.sh
  [[ -x $seeds ]] && "$seeds" "$corpus"
  echo "== $target: $seconds s"
  if "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" "$corpus" >"$build/$target.log" 2>&1; then
    grep -E '^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|stat::peak_rss_mb|cov:' "$build/$target.log" | tail -3
  else
    tail -40 "$build/$target.log"
    failed+=("$target")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "crashed: ${failed[*]} (inputs in $build/artifacts)"
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran $seconds s without a crash"
