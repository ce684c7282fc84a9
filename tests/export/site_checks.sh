#!/usr/bin/env bash
# The demo issue's export checked by others' validators. validators: tidy finds no error in any page,
# epubcheck no error or warning in the book. axe: axe-core finds no violation on the index, an
# article, the gallery and a picture's page at 390 and 1280 pixels wide, in headless Chromium.
# Usage: site_checks.sh validators|axe VXTOOL ISSUE-FOLDER SCRATCH
# axe exits 77 (skipped) without the node modules (tools/install-deps.sh test installs them; a Debian
# package build has no network to fetch them).
set -euo pipefail
mode=$1 vxtool=$2 issue=$3/RO#44.EXE scratch=$4
here=$(cd "$(dirname "$0")" && pwd)
if [[ $mode == axe && ! -d $here/node_modules/axe-core ]]; then
  echo "skipped: no axe-core in $here/node_modules (tools/install-deps.sh test)"
  exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
# The book inside the site, as the web build puts it: the index offers it.
"$vxtool" export "$issue" --html "$scratch/site" --epub "$scratch/site/vortamellix44.epub"
book=$scratch/site/vortamellix44.epub
grep -q '<a href="vortamellix44.epub" download="">' "$scratch/site/index.html" ||
  { echo "the index does not offer the book" >&2; exit 1; }

status=0
if [[ $mode == axe ]]; then
  article=$(find "$scratch/site/articles" -name '*.html' | sort | sed -n 6p)
  node "$here/axe_check.mjs" "${CHROMIUM:-/usr/bin/chromium}" "$scratch/site/index.html" "$article" \
    "$scratch/site/pictures/index.html" "$scratch/site/pictures/title.html" || status=1
  exit $status
fi

pages=0
while IFS= read -r -d '' page; do
  pages=$((pages + 1))
  # tidy's exit code is 2 for errors, 1 for warnings alone; only errors fail.
  if ! report=$(tidy -errors -quiet "$page" 2>&1); then
    if grep -q 'Error:' <<<"$report"; then
      echo "tidy: $page:" >&2
      echo "$report" >&2
      status=1
    fi
  fi
done < <(find "$scratch/site" -name '*.html' -print0)
echo "tidy: $pages pages checked"
[[ $pages -gt 40 ]] || { echo "only $pages pages exported" >&2; exit 1; }

# Debian's epubcheck is an executable jar.
if ! java -jar /usr/share/java/epubcheck.jar "$book" >"$scratch/epubcheck.txt" 2>&1 ||
   grep -Eq '^(WARNING|ERROR|FATAL)' "$scratch/epubcheck.txt"; then
  cat "$scratch/epubcheck.txt" >&2
  status=1
fi
grep -q 'No errors or warnings detected' "$scratch/epubcheck.txt" || status=1
echo "epubcheck: $(grep -c . "$scratch/epubcheck.txt") lines, $(grep -c '^WARNING\|^ERROR' "$scratch/epubcheck.txt" || true) warnings or errors"
exit $status
