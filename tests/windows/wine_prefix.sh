# shellcheck shell=bash
# The Windows programs' tests run them under Wine, in a prefix of the build's own (BUILD/windows-wine),
# made once and shared by the tests of a run: made under a lock, with the registry settings the tests
# need. Sourced by the Windows tests.
#
#   windows_programs_missing WINDOWS_FOLDER   prints what is missing for the tests (exit 0) or nothing
#   use_wine_prefix BUILD                     sets WINEPREFIX and the quiet Wine environment, makes the
#                                             prefix when it is not there yet
#   start_windows_test WINDOWS_FOLDER BUILD WORK
#                                             exits 77 (skipped) while the programs are missing; else
#                                             uses the prefix and makes WORK a new empty folder
#   fail MESSAGE...                           prints FAIL: MESSAGE and counts it in $failures

windows_programs_missing() {
  local folder=$1 file
  command -v wine >/dev/null 2>&1 || { echo "wine"; return 0; }
  for file in vxplay.exe vxtool.exe vxreader.exe "issue/RO#44.EXE"; do
    [[ -f $folder/$file ]] || { echo "$folder/$file (make windows)"; return 0; }
  done
  return 1
}

use_wine_prefix() {
  local build=$1
  export WINEPREFIX=$build/windows-wine
  # No debugging channels, no Mono or Gecko installer dialogue, no sound device (tests use SDL's disk or
  # dummy driver).
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  (
    flock 9
    [[ -f $WINEPREFIX/.vx-ready ]] && exit 0
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || { echo "FAIL: wineboot could not make $WINEPREFIX" >&2; exit 1; }
    # The windows stay managed: an unmanaged one would be faster to close without a window manager
    # (7 ms instead of 2 s), but Wine would draw its frame into the X window that the tests capture.
    # No audio driver: Wine's ALSA lines stay off standard error.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d '' /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.vx-ready"
  ) 9>"$build/windows-wine.lock"
}

start_windows_test() {
  local windows=$1 build=$2 work=$3 missing
  if missing=$(windows_programs_missing "$windows"); then
    echo "SKIPPED: $missing is missing; the Windows tests run once \`make windows\` has built the programs"
    exit 77
  fi
  use_wine_prefix "$build" || exit 1
  rm -rf "$work"
  mkdir -p "$work"
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
