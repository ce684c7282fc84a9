#!/usr/bin/env bash
# Installs the Debian packages the project needs and that are missing: `build` for building and
# running, `test` for the tests and benchmarks as well. Uses sudo when not run as root.
set -euo pipefail

# The build compiles the tests and benchmarks too, so their libraries are build packages.
build_packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev libopenmpt-dev libpng-dev zlib1g-dev libimagequant-dev
                libgtest-dev libgmock-dev libbenchmark-dev libstorm-dev libncurses-dev ncurses-term)
test_packages=(openmpt123 xvfb xdotool
               imagemagick sox tmux clang libclang-rt-14-dev desktop-file-utils appstream
               librsvg2-bin)

packages=("${build_packages[@]}")
if [[ "${1:-build}" == test ]]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
