#!/usr/bin/env bash
# The Debian packages that `make deb` built keep Debian's rules: lintian finds no error and no warning
# in either (there are no overrides; --show-overrides would list any), and the desktop entry and the
# metainfo they install pass desktop-file-validate and appstreamcli validate. Skipped (77) when the
# packages are not built or a checker is not installed.
# Usage: deb_policy_test.sh DEB-FOLDER
set -uo pipefail
debs=${1:?usage: deb_policy_test.sh DEB-FOLDER}
shopt -s nullglob
files=("$debs"/vortamellix44_*.deb "$debs"/vortamellix44-tools_*.deb)
if ((${#files[@]} != 2)); then
  echo "SKIPPED: the packages are not built in $debs (make deb)"
  exit 77
fi
for tool in lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

if lintian --fail-on error,warning --info --show-overrides "${files[@]}" >"$work/lintian.log" 2>&1; then
  echo "ok: lintian finds no error and no warning"
else
  echo "FAIL: lintian:"; failures=$((failures + 1))
fi
grep -v '^running with root privileges' "$work/lintian.log"

dpkg-deb -x "${files[0]}" "$work/root"
id=hu.vortamellix.Reader44
if desktop-file-validate "$work/root/usr/share/applications/$id.desktop"; then
  echo "ok: desktop-file-validate"
else
  echo "FAIL: desktop-file-validate"; failures=$((failures + 1))
fi
if appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/$id.metainfo.xml"; then
  echo "ok: appstreamcli validate"
else
  echo "FAIL: appstreamcli validate"; failures=$((failures + 1))
fi
((failures == 0))
