#!/usr/bin/env bash
# Regenerates the README's tour screenshots (docs/tour/*.png) with vxplay from the built demo issue,
# its contact sheet (docs/preview.png) with vxtool preview, and the exported site's pages in headless
# Chromium at a phone's width (390 px) and a desktop's (1280 px): docs/export-phone.png, docs/export/.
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

# The demo issue's export: an article on a phone (twice the pixels, as a phone shows them), and the
# index, an article and the gallery at both widths.
"$root/$build/bin/vxtool" export "$issue" --html "$work/site" --no-vorbis >/dev/null
shoot() {  # WIDTH HEIGHT SCALE PAGE OUT
  chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor="$3" \
    --window-size="$1,$2" --screenshot="$5" "file://$work/site/$4" >/dev/null 2>&1
}
shoot 390 1000 2 articles/039.html "$root/docs/export-phone.png"
mkdir -p "$root/docs/export"
for width in 390 1280; do
  height=$([[ $width == 390 ]] && echo 844 || echo 800)
  shoot "$width" "$height" 1 index.html "$root/docs/export/index-$width.png"
  shoot "$width" "$height" 1 articles/039.html "$root/docs/export/article-$width.png"
  shoot "$width" "$height" 1 pictures/index.html "$root/docs/export/gallery-$width.png"
done
echo "make-tour: the export's pages in docs/export-phone.png and docs/export/"
