#!/usr/bin/env bash
# The Debian packaging agrees with the project: debian/changelog's newest version is the project's
# version (CMake's), and every package debian/control builds with is in install-deps.sh's deb list,
# which `make deb` installs.
# Usage: deb_source_test.sh SOURCE-ROOT PROJECT-VERSION
set -uo pipefail
root=${1:?usage: deb_source_test.sh SOURCE-ROOT PROJECT-VERSION}
version=${2:?}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

changelog_version=$(sed -nE '1s/^vortamellix44 \(([^)]+)\) .*/\1/p' "$root/debian/changelog")
[[ $changelog_version == "$version" ]] ||
  fail "debian/changelog's newest version is '$changelog_version', the project's (CMakeLists.txt) $version"

# Build-Depends: its lines up to the next field, one package a comma, without versions and profiles.
build_depends=$(awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
                     on && /^[ \t]/ { print; next } { on = 0 }' "$root/debian/control" |
  tr ',' '\n' | sed -E 's/[[(<].*//; s/[[:space:]]//g' | grep -v '^$')
[[ -n $build_depends ]] || fail "no Build-Depends in debian/control"
listed=$(bash "$root/tools/install-deps.sh" --print deb)
for package in $build_depends; do
  [[ $package == debhelper-compat ]] && package=debhelper
  grep -qxF "$package" <<<"$listed" || fail "debian/control builds with $package, which install-deps.sh deb does not install"
done

((failures == 0)) || exit 1
echo "PASS: version $version; $(wc -w <<<"$build_depends") build dependencies installed by install-deps.sh deb"
