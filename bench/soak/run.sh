#!/bin/sh
# The soak as a benchmark: vxplay over the demo issue with 1,000 and with 10,000 seeded random clicks
# (music on, every screen), each run to its end with the DOS button. Prints each run's line and the two
# peak RSS figures side by side: memory that stays flat shows as two close figures.
# Usage: bench/soak/run.sh BUILD_DIR [SEED]
set -eu
build_dir=${1:?usage: run.sh BUILD_DIR [SEED]}
seed=${2:-44}
soak="$build_dir/bin/vx_soak"
vxplay="$build_dir/bin/vxplay"
issue="$build_dir/issue/RO#44.EXE"
for needed in "$soak" "$vxplay"; do
    [ -x "$needed" ] || { echo "run.sh: $needed not built (cmake --build $build_dir --target vx_soak)" >&2; exit 1; }
done
[ -f "$issue" ] || { echo "run.sh: $issue not built (cmake --build $build_dir --target demo_issue)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM

status=0
"$soak" "$vxplay" "$issue" "$scratch/soak-1000" 1000 "$seed" >"$scratch/1000.txt" || status=1
"$soak" "$vxplay" "$issue" "$scratch/soak-10000" 10000 "$seed" >"$scratch/10000.txt" || status=1
cat "$scratch/1000.txt" "$scratch/10000.txt"

rss() { sed -n 's/.*peak RSS \([0-9]*\) KiB.*/\1/p' "$1"; }
rss_1000=$(rss "$scratch/1000.txt")
rss_10000=$(rss "$scratch/10000.txt")
printf '%-22s %14s %14s\n' "soak (seed $seed)" "1,000 clicks" "10,000 clicks"
printf '%-22s %10s KiB %10s KiB\n' "peak RSS" "${rss_1000:--}" "${rss_10000:--}"
exit $status
