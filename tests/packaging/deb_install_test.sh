#!/usr/bin/env bash
# The Debian packages that `make deb` built, installed into this machine with apt-get, run (the smoke
# test, deb_smoke.sh) and purged: afterwards no file the packages listed (dpkg -L) is left, and no
# folder of theirs that no other package owns. Skipped (77) when the packages are not built, when it
# cannot install (neither root nor passwordless sudo), and when either package is installed already
# (the test would remove the machine's own install).
# Usage: deb_install_test.sh DEB-FOLDER WORK-FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
debs=${1:?usage: deb_install_test.sh DEB-FOLDER WORK-FOLDER}
work=${2:?usage: deb_install_test.sh DEB-FOLDER WORK-FOLDER}
packages=(vortamellix44 vortamellix44-tools)

shopt -s nullglob
files=()
for package in "${packages[@]}"; do
  found=("$debs/${package}_"*.deb)
  if ((${#found[@]} != 1)); then
    echo "SKIPPED: ${#found[@]} packages ${package}_*.deb in $debs, not one (make deb builds them there)"
    exit 77
  fi
  files+=("$(cd "$(dirname "${found[0]}")" && pwd)/$(basename "${found[0]}")")
done
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if sudo -n true 2>/dev/null; then
    sudo_cmd=(sudo -n)
  else
    echo "SKIPPED: installing needs root or passwordless sudo"
    exit 77
  fi
fi
status_of() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || echo not-installed; }
for package in "${packages[@]}"; do
  if [[ $(status_of "$package") != not-installed ]]; then
    echo "SKIPPED: $package is on this machine already ($(status_of "$package")); the test would remove it"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
apt_get() {
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" \
    >>"$work/apt.log" 2>&1
}
installed=false
purge() {
  $installed || return 0
  apt_get purge "${packages[@]}" || { echo "FAIL: apt-get purge:"; tail -n 20 "$work/apt.log"; return 1; }
  installed=false
}
trap purge EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

installed=true
if ! apt_get install --no-install-recommends "${files[@]}"; then
  echo "FAIL: apt-get install ${files[*]}:"; tail -n 30 "$work/apt.log"
  exit 1
fi
for i in "${!packages[@]}"; do
  package=${packages[$i]}
  expected=$(dpkg-deb -f "${files[$i]}" Version)
  [[ $(status_of "$package") == installed ]] || fail "$package is not installed after apt-get install"
  [[ $(dpkg-query -W -f='${Version}' "$package") == "$expected" ]] || fail "$package is not the built version $expected"
  dpkg -L "$package" >"$work/$package.list"
done
cat "$work"/*.list | sort -u >"$work/listed"
grep -q '/RO#44\.EXE$' "$work/listed" || fail "the packages list no RO#44.EXE"

bash "$here/deb_smoke.sh" "$work/smoke" || failures=$((failures + 1))

purge || exit 1
for package in "${packages[@]}"; do
  [[ $(status_of "$package") == not-installed ]] || fail "$package is still known after the purge ($(status_of "$package"))"
done
left=0
while IFS= read -r path; do
  [[ $path == /. ]] && continue
  if [[ -L $path || (-e $path && ! -d $path) ]]; then
    fail "left after the purge: $path"
    left=$((left + 1))
  elif [[ -d $path ]] && ! dpkg -S "$path" >/dev/null 2>&1; then
    fail "left after the purge, owned by no other package: $path/ ($(find "$path" -mindepth 1 -maxdepth 1 -printf '%f ' | head -c 200))"
    left=$((left + 1))
  fi
done <"$work/listed"
((left == 0)) && echo "ok: nothing of the $(wc -l <"$work/listed") paths the packages listed is left"

if ((failures > 0)); then
  echo "$failures failed; the files are in $work"
  exit 1
fi
echo "PASS: installed, run and purged without a trace"
