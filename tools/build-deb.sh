#!/usr/bin/env bash
# Builds the Debian packages (debian/) into OUT-FOLDER: dpkg-buildpackage -us -uc -b on a copy of the
# tree's files (what git tracks, and new files it does not ignore), so that nothing of the package
# build is left in the tree and the packages do not land beside it. Then lintian on both packages:
# any error or warning fails. DEB_BUILD_OPTIONS is dpkg-buildpackage's (nocheck: no tests).
# Usage: build-deb.sh OUT-FOLDER [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: build-deb.sh OUT-FOLDER [JOBS]}
jobs=${2:-$(nproc)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
source_dir=$out/source/vortamellix44

echo "Copying the source tree to $source_dir"
rm -rf "$out/source"
mkdir -p "$source_dir"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Files deleted in the work tree but still in the index are left out.
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
    tar --null --no-recursion -T - -cf -) | tar -C "$source_dir" -xf -
else
  tar -C "$root" --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . | tar -C "$source_dir" -xf -
fi

echo "Building the packages (dpkg-buildpackage -us -uc -b, DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}')"
(cd "$source_dir" && dpkg-buildpackage -us -uc -b -J"$jobs")

# dpkg-buildpackage writes into the parent of the tree it builds.
rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo
mv "$out"/source/*.deb "$out"/source/*.changes "$out"/source/*.buildinfo "$out"/
shopt -s nullglob
ddebs=("$out"/source/*.ddeb)
((${#ddebs[@]} == 0)) || mv "${ddebs[@]}" "$out"/
rm -rf "$out/source"

echo "lintian:"
lintian --fail-on error,warning --info "$out"/vortamellix44_*.deb "$out"/vortamellix44-tools_*.deb
ls -l "$out"/*.deb
