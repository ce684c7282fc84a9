#!/usr/bin/env bash
# Regenerates the README's tour screenshots (docs/tour/*.png) with vxplay from the built demo issue,
# and its contact sheet (docs/preview.png) with vxtool preview.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
issue="$build/issue/RO#44.EXE"
[[ -f "$issue" ]] || { echo "make-tour: $issue is missing; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$issue" "$work/"
(cd "$work" && "$root/$build/bin/vxplay" --script "$root/docs/tour.vxplay")
mkdir -p "$root/docs/tour"
cp "$work"/*.png "$root/docs/tour/"
echo "make-tour: $(ls "$work"/*.png | wc -l) screenshots in docs/tour/"
"$root/$build/bin/vxtool" preview "$issue" -o "$root/docs/preview.png"
