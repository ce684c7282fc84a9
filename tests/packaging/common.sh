# shellcheck shell=bash
# Shared by the packaging tests: a scratch folder, an install into it, and pass/fail counting.
# Expects the cmake program and the build folder as $1 and $2 of the test script.
set -uo pipefail
cmake_program=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
# Where the build installs the issue and the character reader, under the prefix (lib/vortamellix44 in
# the Debian package's build, share/vortamellix44 otherwise).
issue_dir=$(sed -n 's/^VX_INSTALL_ISSUEDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ -n $issue_dir && $issue_dir != /* ]] || { echo "FAIL: no relative VX_INSTALL_ISSUEDIR in $build/CMakeCache.txt"; exit 1; }

expect() {  # expect NAME CONDITION...
  local name=$1
  shift
  if "$@"; then passes=$((passes + 1)); else echo "FAIL $name"; failures=$((failures + 1)); fi
}

install_into() {  # install_into DESTDIR PREFIX: the whole build, as a package build would install it
  if ! DESTDIR=$1 "$cmake_program" --install "$build" --prefix "$2" >"$work/install.log" 2>&1; then
    echo "FAIL cmake --install into '$1' with prefix '$2':"; cat "$work/install.log"; exit 1
  fi
}

finish() {
  echo "$passes passed, $failures failed"
  [[ $failures -eq 0 ]]
}
