#!/usr/bin/env bash
# The layers of src/ and the system boundary, checked over the sources:
#   1. Outside the system side (platform/, host/, backends/, desktop/) only the C++ standard library
#      is included with <...>, apart from the entries of the allow-list below; no SDL_ name and no
#      POSIX-only stdio call is written there.
#   2. Every "..." include names a header of src/, and a folder includes only its own layer and the
#      layers below it (the table below).
#   3. The backends (backends/*/) do not include one another; only desktop/ (the choice between the
#      window and the terminal) includes two of them, and only the programs' entry points (main.cpp,
#      web_main.cpp, character_reader/main.cpp) include a backend or desktop/.
# Usage: include_check.sh SRC-FOLDER. Prints one line per fault and exits 1 when there is any.
set -u
src=${1:?usage: include_check.sh SRC-FOLDER}
cd "$src" || exit 2

# The headers of the C++20 standard library, the C headers in their <cxxx> form among them.
standard_headers=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
  charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
  deque exception execution expected filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory
  memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
  scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
  streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version "
standard_headers=" $(echo $standard_headers) "  # one blank between the names, and around them

# Other headers outside the system side, each with its reason.
#   archive/issue_file.cpp zlib.h: zlib's CRC-32 checks the data block; a library of the format,
#                                  not the operating system.
#   character_reader/: the character reader is a terminal program over the archive; its terminal
#                      library (ncursesw: curses.h, term.h) and the terminal's few POSIX calls (isatty,
#                      the locale's code set, a timed wait) are its own screen and clock, as the
#                      backends' are theirs.
allowed_outside_platform=" archive/issue_file.cpp:zlib.h
  character_reader/screen_reader.cpp:curses.h character_reader/terminal_session.cpp:curses.h
  character_reader/terminal_session.cpp:term.h character_reader/terminal_session.cpp:unistd.h
  character_reader/terminal_session.cpp:poll.h character_reader/terminal_session.cpp:sys/ioctl.h
  character_reader/main.cpp:unistd.h character_reader/main.cpp:langinfo.h
  backends/character/character_backend.cpp:poll.h backends/character/character_backend.cpp:unistd.h "
allowed_outside_platform=" $(echo $allowed_outside_platform) "

# Which folders each folder may include (its own among them). Folders of the program that are not
# listed here are faults, so that a new folder takes its place in the layers on purpose.
declare -A may_include=(
  [common]="common"
  [codec]="common codec"
  [data]="common data"
  [platform]="common data platform"
  [host]="common data platform host"
  [backends]="common data platform host backends"
  [desktop]="common data platform host backends desktop"
  [rules]="common data rules"
  [archive]="common codec data host archive"
  [display]="common data rules platform display"
  [viewers]="common codec data rules platform host archive display viewers music shell"
  [music]="common codec data rules platform host archive display viewers music shell"
  [shell]="common codec data rules platform host archive display viewers music shell"
  [character_reader]="common codec data rules platform host archive character_reader backends"
)

# The folders of the system side, where system headers and SDL may be used.
system_side=" platform host backends desktop "

# The programs' entry points, the only files that may include a backend or desktop/.
entry_points=" main.cpp web_main.cpp character_reader/main.cpp "

faults=0
fault() {
  echo "$1: $2"
  faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
  file=${file#./}
  folder=${file%%/*}
  layer=$folder
  [[ "$file" == */* ]] || { folder=""; layer=""; }
  backend=""
  if [[ "$folder" == backends ]]; then
    rest=${file#backends/}
    [[ "$rest" == */* ]] && backend=${rest%%/*}
  fi
  if [[ -n "$folder" && -z "${may_include[$folder]+set}" ]]; then
    fault "$file" "folder $folder/ has no place in the layers (add it to the table of tests/layers/include_check.sh)"
  fi
  system=false
  [[ -n "$folder" && "$system_side" == *" $folder "* ]] && system=true

  line_number=0
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    where="$file:$line_number"
    if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      if ! $system && [[ "$standard_headers" != *" $header "* &&
            "$allowed_outside_platform" != *" $file:$header "* ]]; then
        fault "$where" "<$header> is not a header of the C++ standard library; only the system side (platform/, host/, backends/, desktop/) may include it"
      fi
    elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      header=${BASH_REMATCH[1]}
      if [[ ! -f "$header" && ! -f "$(dirname "$file")/$header" ]]; then
        fault "$where" "\"$header\" is not a header of src/"
        continue
      fi
      [[ -f "$header" ]] || header="$(dirname "$file")/$header"
      target=${header%%/*}
      if [[ "$target" == backends || "$target" == desktop ]]; then
        if [[ "$folder" == backends && "$target" == backends ]]; then
          target_backend=${header#backends/}
          target_backend=${target_backend%%/*}
          if [[ "$target_backend" != "$backend" ]]; then
            fault "$where" "the $backend backend includes $header of the $target_backend backend"
          fi
        elif [[ "$folder" == backends && "$target" == desktop ]]; then
          fault "$where" "backends/$backend/ includes $header: desktop/ chooses between the backends, none depends on it"
        elif [[ "$folder" != desktop && "$entry_points" != *" $file "* ]]; then
          fault "$where" "${folder:-$file}/ includes $header: a backend is chosen by the program's entry point alone"
        fi
      elif [[ -n "$layer" && -n "${may_include[$layer]+set}" && " ${may_include[$layer]} " != *" $target "* ]]; then
        fault "$where" "$folder/ includes $header from $target/, a layer above it or beside it"
      fi
    fi
    if ! $system; then
      code=${line%%//*}
      if [[ "$code" =~ (^|[^A-Za-z0-9_])(SDL_[A-Za-z0-9_]*) ]]; then
        fault "$where" "${BASH_REMATCH[2]} is SDL; only the system side may use it"
      fi
      if [[ "$code" =~ (^|[^A-Za-z0-9_.>])(fseeko|ftello|fileno|fdopen|popen|pclose)[[:space:]]*\( ]]; then
        fault "$where" "${BASH_REMATCH[2]} is POSIX; only the system side may use it"
      fi
    fi
  done < "$file"
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' -o -name '*.c' \) -print0 | sort -z)

if ((faults > 0)); then
  echo "include check: $faults fault(s)"
  exit 1
fi
echo "include check: the layers hold"
