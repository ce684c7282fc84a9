#!/usr/bin/env bash
# End to end in a real window: the demo issue's tour (tour.steps) runs once in vxplay and once in the
# SDL window on a virtual X server, with real keys and clicks. Every shot of the window must equal
# vxplay's pixel for pixel, sound must be written while module 1 plays, the saved article must hold
# the entry's stored bytes, and quitting must end the reader with the tour's exit code.
#
# Usage: window_tour_test.sh VXPLAY VXTOOL ISSUE_FOLDER WORK_FOLDER
# TOUR_STEPS names another list of steps (the tour by keyboard and wheel alone).
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_driver.sh
source "$here/window_driver.sh"

vxplay=${1:?usage: window_tour_test.sh VXPLAY VXTOOL ISSUE_FOLDER WORK_FOLDER}
vxtool=${2:?}
issue="${3:?}/RO#44.EXE"
work=${4:?}
steps=${TOUR_STEPS:-$here/tour.steps}

if tool=$(missing_window_tool); then
  echo "SKIPPED: $tool is not installed; the window test needs Xvfb, xdotool and ImageMagick"
  exit 77
fi
[[ -f $issue ]] || { echo "FAIL: $issue is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work/window" "$work/captures" "$work/extracted"
cp "$issue" "$work/window/"
trap 'stop_reader; stop_xvfb' EXIT

expected_exit=$(tour_exit_code "$steps")

# The same tour in vxplay: its shots are what the window must show.
vxplay_tour "$vxplay" "$issue" "$steps" "$work/vxplay" "$work/tour.vxplay" || exit 1

start_xvfb 1280x1024x24 || exit 1
start_reader "$work/window"
find_window || { cat "$work/window/reader.err"; exit 1; }

if ! run_window_tour "$steps" "$work/vxplay" "$work/captures"; then
  echo "The reader's standard error:"
  cat "$work/window/reader.err"
  echo "Captures and vxplay's shots are kept in $work"
  exit 1
fi
wait_reader_exit || exit 1
if [[ $READER_EXIT != "$expected_exit" ]]; then
  echo "FAIL: the reader ended with $READER_EXIT, not $expected_exit:"
  cat "$work/window/reader.err"
  exit 1
fi

# Saved entries: the bytes the issue stores for them, in both runs.
"$vxtool" extract "$issue" "$work/extracted" >/dev/null || { echo "FAIL: vxtool extract"; exit 1; }
failures=0
while read -r cmd file title; do
  [[ $cmd == saved ]] || continue
  stored="$work/extracted/$title.cp437.txt"
  [[ $file == *.PCX ]] && stored="$work/extracted/$title.pcx"
  [[ -f $stored ]] || { echo "FAIL: vxtool extract gave no $(basename "$stored")"; failures=$((failures + 1)); continue; }
  for run in window vxplay; do
    if ! cmp -s "$stored" "$work/$run/$file"; then
      echo "FAIL: $run/$file does not hold the stored bytes of '$title'"
      failures=$((failures + 1))
    fi
  done
done < <(tour_steps "$steps")
((failures == 0)) || exit 1

shots=$(grep -c '^shot ' "$work/tour.vxplay")
echo "PASS: $shots shots of the window equal vxplay's; sound while module 1 played; saved entries hold their bytes; exit $READER_EXIT"
