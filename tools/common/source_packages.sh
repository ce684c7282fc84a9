# shellcheck shell=bash
# Debian's source packages of the libraries a cross build compiles itself (the web page's, the
# Windows programs'), each fetched (apt-get source) and unpacked once into a folder of the build.
# Sourced by tools/build-web.sh and tools/build-windows.sh.
#
#   fetch_source FOLDER PACKAGE DEPS   prints PACKAGE's unpacked folder in FOLDER, fetching it first;
#                                      when that fails, says so (naming `tools/install-deps.sh DEPS`,
#                                      which adds the deb-src line) and exits 1

fetch_source() {
  local sources=$1 package=$2 deps=$3 folder
  folder=$(find "$sources" -maxdepth 1 -type d -name "$package-*" 2>/dev/null | head -n 1)
  if [[ -z $folder ]]; then
    mkdir -p "$sources"
    (cd "$sources" && apt-get source -q "$package" >"$package.log" 2>&1) || {
      echo "$(basename "$0"): apt-get source $package failed (is a deb-src line set up? tools/install-deps.sh $deps):" >&2
      tail -n 5 "$sources/$package.log" >&2
      exit 1
    }
    folder=$(find "$sources" -maxdepth 1 -type d -name "$package-*" | head -n 1)
  fi
  echo "$folder"
}
