#!/usr/bin/env bash
# Builds the reader and its tools for 64-bit Windows into BUILD/windows: vxreader.exe, vxtool.exe,
# vxplay.exe, the demo issue issue/RO#44.EXE (the Windows reader with the same data block and archive
# as the Linux one) and a zip of them with the licence texts.
#
# Usage: tools/build-windows.sh BUILD [JOBS]
# BUILD is the native build folder (built already: the generated tables and the demo issue's
# pictures and modules come from it, and its vxtool packs the Windows issue). SDL2, libpng,
# libopenmpt and libimagequant are compiled with mingw-w64 from Debian's source packages, fetched once
# into BUILD/windows-sources; zlib is Debian's static mingw build (libz-mingw-w64-dev).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: build-windows.sh BUILD [JOBS]}" && pwd)
jobs=${2:-$(nproc)}
sources=$build/windows-sources
prefix=$build/windows-prefix
toolchain=$root/windows/toolchain.cmake

command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  { echo "build-windows.sh: mingw-w64 is missing (tools/install-deps.sh windows)" >&2; exit 1; }
[[ -f "$build/issue/RO#44.EXE" && -x "$build/bin/vxtool" ]] ||
  { echo "build-windows.sh: $build/issue/RO#44.EXE is missing: build first" >&2; exit 1; }

# The source packages of the libraries, each unpacked once.
# shellcheck source=common/source_packages.sh
source "$root/tools/common/source_packages.sh"
sdl_source=$(fetch_source "$sources" libsdl2 windows)
png_source=$(fetch_source "$sources" libpng1.6 windows)
openmpt_source=$(fetch_source "$sources" libopenmpt windows)
imagequant_source=$(fetch_source "$sources" libimagequant windows)

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# A library with a CMake build of its own, built and installed into the prefix once.
build_library() {  # NAME SOURCE CMAKE-OPTIONS...
  local name=$1 source=$2
  shift 2
  local stamp=$prefix/.$name.done
  [[ -f $stamp && $stamp -nt $toolchain ]] && return 0
  echo "Building $name for Windows"
  cmake -S "$source" -B "$build/windows-deps/$name" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVX_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
    >"$build/windows-deps/$name.log" 2>&1 ||
    { tail -n 20 "$build/windows-deps/$name.log" >&2; exit 1; }
  cmake --build "$build/windows-deps/$name" -j "$jobs" --target install >>"$build/windows-deps/$name.log" 2>&1 ||
    { tail -n 20 "$build/windows-deps/$name.log" >&2; exit 1; }
  touch "$stamp"
}
mkdir -p "$build/windows-deps" "$prefix"
build_library sdl2 "$sdl_source" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
build_library libpng "$png_source" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

# Warnings are errors here when they are in the native build (make windows CMAKE_FLAGS=-DVX_WERROR=ON).
werror=$(sed -n 's/^VX_WERROR:BOOL=//p' "$build/CMakeCache.txt" 2>/dev/null)
cmake -S "$root/windows" -B "$build/windows-build" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DVX_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DVX_HOST_BUILD="$build" -DVX_WERROR="${werror:-OFF}" \
  -DVX_OPENMPT_SOURCE="$openmpt_source" -DVX_IMAGEQUANT_SOURCE="$imagequant_source" \
  -DVX_OUTPUT="$build/windows" ${VX_WINDOWS_CMAKE_FLAGS:-} >/dev/null
cmake --build "$build/windows-build" -j "$jobs"
echo "The Windows programs are in $build/windows; the zip to hand out: $build/windows/vortamellix44-windows.zip"
