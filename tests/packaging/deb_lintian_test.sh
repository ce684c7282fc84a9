#!/usr/bin/env bash
# lintian finds no error and no warning in the Debian packages that `make deb` built (the overrides in
# debian/*.lintian-overrides say why each one is there). Skipped (77) when they are not built or
# lintian is not installed.
# Usage: deb_lintian_test.sh DEB-FOLDER
set -uo pipefail
debs=${1:?usage: deb_lintian_test.sh DEB-FOLDER}
shopt -s nullglob
files=("$debs"/vortamellix44_*.deb "$debs"/vortamellix44-tools_*.deb)
if ((${#files[@]} != 2)); then
  echo "SKIPPED: the packages are not built in $debs (make deb)"
  exit 77
fi
command -v lintian >/dev/null || { echo "SKIPPED: lintian is not installed"; exit 77; }
lintian --fail-on error,warning --info --show-overrides "${files[@]}"
