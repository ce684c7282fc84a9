#!/usr/bin/env bash
# The installed desktop entry and AppStream metainfo pass desktop-file-validate and
# appstreamcli validate (offline). Exit 77 (skipped) when a validator is not installed.
# Usage: validate_test.sh CMAKE BUILD-FOLDER
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
missing=()
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "SKIP: not installed: ${missing[*]}"
  exit 77
fi

install_into "$work/root" /usr
share=$work/root/usr/share
id=hu.vortamellix.Reader44
if desktop-file-validate "$share/applications/$id.desktop" >"$work/desktop.log" 2>&1; then
  passes=$((passes + 1))
else
  echo "FAIL desktop-file-validate:"; cat "$work/desktop.log"; failures=$((failures + 1))
fi
if appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1; then
  passes=$((passes + 1))
else
  echo "FAIL appstreamcli validate:"; cat "$work/appstream.log"; failures=$((failures + 1))
fi
finish
