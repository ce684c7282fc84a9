#!/usr/bin/env bash
# Installs the Debian packages the project needs and that are missing: `build` for building and
# running, `test` for the tests and benchmarks as well, `deb` for building the Debian packages, `web` for
# the web page (emscripten, the libraries' source packages, Chromium and the page test's node modules),
# `windows` for the Windows build (mingw-w64, Wine). Uses sudo when not run as root.
# `install-deps.sh --print LIST` prints the list and installs nothing.
set -euo pipefail

# The programs need only the build packages; the tests and benchmarks (built with BUILD_TESTING, as
# `make test` does) add their libraries and tools.
build_packages=(build-essential cmake pkg-config libsdl2-dev libx11-dev libopenmpt-dev libpng-dev zlib1g-dev
                libimagequant-dev libjpeg-dev libncurses-dev ncurses-term libvorbis-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libstorm-dev
               openmpt123 xvfb xdotool x11-utils xfonts-base
               imagemagick sox tmux clang libclang-rt-14-dev desktop-file-utils appstream
               librsvg2-bin tidy epubcheck chromium)

# The Debian packages (make deb): debhelper and lintian, and debian/control's Build-Depends, which are
# the build and test lists above (the test packages for the package build's own test run).
deb_packages=(debhelper dpkg-dev lintian)

# The web build compiles libopenmpt and zlib from their Debian source packages (apt-get source),
# renders the page's icons (librsvg2-bin) and compresses its files (brotli); its tests drive Debian's
# Chromium, Firefox ESR and WebKitGTK (webkit2gtk-driver, under Xvfb) from node.
web_packages=(emscripten chromium dpkg-dev ninja-build librsvg2-bin brotli firefox-esr webkit2gtk-driver xvfb)

# The Windows build cross-compiles with mingw-w64 (the posix thread model, for std::thread) against a
# static zlib, compiles SDL2, libpng, libopenmpt and libimagequant from their source packages, and its
# tests run the programs under Wine (on the test list's Xvfb).
windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev ninja-build)

root=$(cd "$(dirname "$0")/.." && pwd)
print_only=false
if [[ ${1:-} == --print ]]; then
  print_only=true
  shift
fi
list=${1:-build}
packages=("${build_packages[@]}")
case $list in
  build) ;;
  test|deb)
    packages+=("${test_packages[@]}")
    [[ $list == deb ]] && packages+=("${deb_packages[@]}")
    # The export test runs axe-core in Chromium from node, as the page test does.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  web)
    packages+=("${web_packages[@]}")
    # Any node will do (Debian's, or one installed otherwise); Debian's when there is none.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  windows) packages+=("${windows_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--print] [build|test|deb|web|windows]" >&2; exit 2 ;;
esac
if $print_only; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# A test's node modules, from its lockfile, into its folder's node_modules: tests/web's for the
# page, tests/export's for the exported site.
install_node_modules() {
  local folder=$root/tests/${1:-web}
  if [[ ! -d $folder/node_modules/puppeteer-core || $folder/package-lock.json -nt $folder/node_modules ]]; then
    echo "Installing the node modules of tests/${1:-web}"
    (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    touch "$folder/node_modules"
  fi
}

# apt-get source needs deb-src lines: add_source_lines.
source "$root/tools/apt-source-lines.sh"

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

updated=false
if [[ $list == web || $list == windows ]] && add_source_lines; then
  "${sudo_cmd[@]}" apt-get update -q
  updated=true
fi
if [[ ${#missing[@]} -eq 0 ]]; then
  [[ $list == web ]] && install_node_modules web
  [[ $list == test ]] && install_node_modules export
  exit 0
fi

echo "Installing: ${missing[*]}"
$updated || "${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
if [[ $list == web ]]; then install_node_modules web; fi
if [[ $list == test ]]; then install_node_modules export; fi
