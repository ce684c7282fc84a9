# Shared by the character reader's terminal tests: a tmux server of the test's own, the reader
# started in it, and waiting for what the terminal shows.
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

# The socket in a short folder of its own: a socket's path holds at most 107 bytes, which a scratch
# folder deep in a build tree (a package build's) can pass.
socket_folder=$(mktemp -d "${TMPDIR:-/tmp}/vx-tmux.XXXXXX")
socket="$socket_folder/socket"
tmux_() { tmux -u -S "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$socket_folder"' EXIT

# start SESSION COLUMNS ROWS FOLDER [ARGUMENT...]: REVERORA.EXE in FOLDER on a terminal of that
# size, with true colour as a terminal multiplexer announces it. Its pid goes to FOLDER/pid, its exit
# code to FOLDER/exit-code; the shell then waits, so the pane stays to be looked at. START_ENV may
# hold more NAME=value settings for it.
start() {
  local session=$1 columns=$2 rows=$3 folder=$4
  shift 4
  rm -f "$folder/pid" "$folder/exit-code"
  tmux_ new-session -d -s "$session" -x "$columns" -y "$rows" \
    "cd '$folder' && env -u DISPLAY -u WAYLAND_DISPLAY TERM=tmux-256color COLORTERM=truecolor LANG=C.UTF-8 ${START_ENV:-} \
     sh -c 'echo \$\$ >pid; exec ./REVERORA.EXE $*'; echo \$? >exit-code; sleep 120"
}

# The setting for START_ENV that turns off the leak check of a sanitizer build for one start, where the
# terminal library itself keeps memory until exit (other builds ignore it).
library_leaks_allowed() {
  echo "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

screen_of() { tmux_ capture-pane -p -t "$1"; }

# wait_for SESSION TEXT: until the terminal shows TEXT (up to 20 s); prints the screen when it never does.
wait_for() {
  for _ in $(seq 200); do
    if screen_of "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
  done
  echo "the terminal never showed: $2" >&2
  screen_of "$1" >&2
  return 1
}

# wait_exit FOLDER: the exit code once the reader has ended (up to 20 s).
wait_exit() {
  for _ in $(seq 200); do
    [[ -s "$1/exit-code" ]] && { cat "$1/exit-code"; return 0; }
    sleep 0.1
  done
  echo "the reader did not end" >&2
  return 1
}

keys() {
  local session=$1
  shift
  tmux_ send-keys -t "$session" "$@"
  sleep 0.2
}

# The terminal's modes as tmux keeps them for the pane.
modes_of() {
  tmux_ display-message -p -t "$1" \
    'alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag} keypad_cursor=#{keypad_cursor_flag} mouse=#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_all_flag}#{mouse_sgr_flag}'
}
restored='alternate=0 cursor=1 keypad=0 keypad_cursor=0 mouse=00000'

# expect_restored SESSION WHAT: the terminal is as it was before the reader started.
expect_restored() {
  local modes
  modes=$(modes_of "$1")
  [[ $modes == "$restored" ]] || { echo "after $2 the terminal is not restored: $modes" >&2; exit 1; }
}

# expect_end SESSION FOLDER CODE WHAT: the reader in FOLDER ends with exit code CODE and gives the
# terminal back as it was.
expect_end() {
  local session=$1 folder=$2 expected=$3 what=$4 code
  code=$(wait_exit "$folder")
  [[ $code == "$expected" ]] || fail "$what: exit code $code, expected $expected" "$session"
  expect_restored "$session" "$what"
}

fail() {
  echo "$1" >&2
  [[ -n ${2:-} ]] && screen_of "$2" >&2
  exit 1
}
