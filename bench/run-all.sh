#!/usr/bin/env bash
# Runs every benchmark executable BUILD_DIR/bin/bench_* and prints one table of all their figures:
# each benchmark's name, time per iteration, throughput and its counters. A new benchmark only needs
# to build an executable named bench_<something> into bin/ with Google Benchmark.
# Usage: bench/run-all.sh BUILD_DIR [extra Google Benchmark arguments]
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 BUILD_DIR [benchmark arguments]" >&2
  exit 2
fi
build_dir=$1
shift

shopt -s nullglob
benches=("$build_dir"/bin/bench_*)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "no bench_* executables in $build_dir/bin" >&2
  exit 1
fi

status=0
for bench in "${benches[@]}"; do
  [[ -x $bench ]] || continue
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
      printf "%-36s %12s %10s", "benchmark", "time", "MB/s"
      for (i = 11; i <= NF; ++i) printf " %14s", counter[i]
      printf "\n"
      next
    }
    {
      name = unquote($1)
      if (unquote($9) == "true") { printf "%-36s error: %s\n", name, unquote($10); next }
      mbps = ($6 == "") ? "-" : sprintf("%.1f", $6 / 1e6)
      printf "%-36s %9.3f %-2s %10s", name, $3, $5, mbps
      for (i = 11; i <= NF; ++i) printf " %14s", ($i == "" ? "-" : sprintf("%.0f", $i))
      printf "\n"
    }' "$csv"
  rm -f "$csv"
done
exit $status
