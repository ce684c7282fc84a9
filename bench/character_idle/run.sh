#!/usr/bin/env bash
# The CPU REVERORA.EXE uses while it waits for a key, on the first menu and on a picture, and on the
# menu with --music (module 1 played in real time into SDL's disk audio, written to /dev/null), in a
# tmux terminal of 80x25; beside the anchor, a program that polls the same terminal for a key in a busy
# loop. Each is measured over the same wall time, in percent of one core (the scheduler's CPU time of
# every thread, /proc/PID/task/*/schedstat).
# Usage: bench/character_idle/run.sh BUILD_DIR [seconds]
set -uo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR [seconds]}" && pwd)
seconds=${2:-10}
command -v tmux >/dev/null || { echo "character_idle: tmux is not installed" >&2; exit 1; }
for program in issue/REVERORA.EXE "issue/RO#44.EXE" bin/busy_key_poll; do
  [[ -x $build/$program ]] || { echo "character_idle: $build/$program is not built" >&2; exit 1; }
done
work=$(mktemp -d)
socket=$work/tmux.socket
tmux_() { tmux -u -S "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/issue/REVERORA.EXE" "$build/issue/RO#44.EXE" "$build/bin/busy_key_poll" "$work/"

# CPU time of every thread of the process in nanoseconds (the scheduler's own count, finer than the
# clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
now() { date +%s.%N; }
wait_for() {
  for _ in $(seq 200); do
    tmux_ capture-pane -p -t "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "character_idle: the terminal never showed \"$2\"" >&2
  return 1
}

# measure SESSION: the CPU of the process in $work/SESSION.pid over $seconds, in RESULT.
measure() {
  local pid ticks0 ticks1 t0 t1
  pid=$(cat "$work/$1.pid")
  ticks0=$(cpu_ns "$pid"); t0=$(now)
  sleep "$seconds"
  ticks1=$(cpu_ns "$pid"); t1=$(now)
  RESULT=$(awk -v n0="$ticks0" -v n1="$ticks1" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%7.3f %%", 100 * (n1 - n0) / 1e9 / (t1 - t0) }')
}

start() {  # start SESSION COMMAND...; START_ENV may hold more NAME=value settings for it
  local session=$1
  shift
  tmux_ new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work' && env TERM=tmux-256color COLORTERM=truecolor LANG=C.UTF-8 ${START_ENV:-} sh -c 'echo \$\$ >$session.pid; exec $*'; sleep 60"
  for _ in $(seq 100); do [[ -s $work/$session.pid ]] && break; sleep 0.1; done
}

echo "character_idle: REVERORA.EXE waiting for a key in an 80x25 tmux terminal, ${seconds} s each (% of one core)"
start reader ./REVERORA.EXE
wait_for reader "page 1/6" || exit 1
measure reader
printf '  %-44s %s\n' "REVERORA.EXE on the first menu" "$RESULT"
tmux_ send-keys -t reader Down Down Down Enter
wait_for reader "Esc back  s save" || exit 1
measure reader
printf '  %-44s %s\n' "REVERORA.EXE showing a picture" "$RESULT"
tmux_ send-keys -t reader Escape q
START_ENV="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null" start music ./REVERORA.EXE --music
wait_for music "page 1/6" || exit 1
sleep 1  # the module player's start-up is not idling
measure music
printf '  %-44s %s\n' "REVERORA.EXE on the menu, --music" "$RESULT"
tmux_ send-keys -t music q
start anchor ./busy_key_poll "$((seconds + 5))"
sleep 0.5
measure anchor
printf '  %-44s %s\n' "anchor: busy poll of the terminal for a key" "$RESULT"
