#!/usr/bin/env bash
# Prints the whole benchmark table in one run, each figure beside its anchor:
#  1. every Google Benchmark executable BUILD_DIR/bin/bench_* (those linked with the benchmark
#     library), as one table: each benchmark's name, time per iteration, throughput and counters;
#  2. every runner bench/*/run.sh, an executable script that measures whole programs (most under a
#     virtual X server), called with BUILD_DIR alone, so that each uses its own default duration.
# A new benchmark only needs to build an executable named bench_<something> into bin/ with Google
# Benchmark, or to add a folder with a run.sh.
# Usage: bench/run-all.sh BUILD_DIR [extra Google Benchmark arguments]
set -uo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 BUILD_DIR [benchmark arguments]" >&2
  exit 2
fi
build_dir=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

shopt -s nullglob
benches=()
for bench in "$build_dir"/bin/bench_*; do
  [[ -x $bench ]] || continue
  # A program that measures on its own (run by its folder's run.sh) is not a Google Benchmark.
  ldd "$bench" 2>/dev/null | grep -q libbenchmark && benches+=("$bench")
done
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "no Google Benchmark bench_* executables in $build_dir/bin" >&2
  exit 1
fi

status=0
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  csv=$(mktemp)
  if ! "$bench" --benchmark_format=csv "$@" >"$csv" 2>/dev/null; then
    echo "   failed: $bench" >&2
    status=1
  fi
  # CSV columns: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,
  # label,error_occurred,error_message, then one column per counter.
  awk -F, '
    function unquote(s) { gsub(/"/, "", s); return s }
    NR == 1 {
      for (i = 11; i <= NF; ++i) counter[i] = unquote($i)
      printf "%-36s %12s %12s %10s", "benchmark", "time", "CPU", "MB/s"
      for (i = 11; i <= NF; ++i) printf " %14s", counter[i]
      printf "\n"
      next
    }
    {
      name = unquote($1)
      if (unquote($9) == "true") { printf "%-36s error: %s\n", name, unquote($10); next }
      mbps = ($6 == "") ? "-" : sprintf("%.1f", $6 / 1e6)
      printf "%-36s %9.3f %-2s %9.3f %-2s %10s", name, $3, $5, $4, $5, mbps
      for (i = 11; i <= NF; ++i) printf " %14s", ($i == "" ? "-" : sprintf("%.0f", $i))
      printf "\n"
    }' "$csv"
  rm -f "$csv"
done

for runner in "$here"/*/run.sh; do
  echo "== $(basename "$(dirname "$runner")")"
  if ! "$runner" "$build_dir"; then
    echo "   failed: $runner" >&2
    status=1
  fi
done
exit $status
