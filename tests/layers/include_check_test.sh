#!/usr/bin/env bash
# The include check on small source trees: a clean one passes, and each planted fault is found and
# named. Usage: include_check_test.sh PATH-OF-include_check.sh
set -u
check=${1:?usage: include_check_test.sh INCLUDE-CHECK}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clean tree: one file a layer, with what each may include, SDL inside the platform, and SDL
# named in a comment outside it.
make_clean_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{common,codec,data,archive,display,shell,platform,host,desktop,backends/sdl,backends/terminal,backends/web}
  cd "$work/src" || exit 2
  printf '#pragma once\n#include <stdexcept>\n' > common/fatal_error.h
  printf '#pragma once\n#include "common/fatal_error.h"\n' > codec/explode.h
  printf '#pragma once\n#include <cstdint>\n' > data/tables.h
  printf '#pragma once\n#include "data/tables.h"\n' > platform/platform.h
  printf '#pragma once\n#include <fcntl.h>\n#include "platform/platform.h"\n' > host/atomic_file.h
  printf '#include <SDL.h>\n#include <unistd.h>\n#include "platform/platform.h"\nint f() { return SDL_GetTicks(); }\n' > backends/sdl/sdl_backend.cpp
  printf '#pragma once\n#include <termios.h>\n' > backends/terminal/terminal_backend.h
  printf '#include "backends/sdl/sdl_backend.cpp"\n#include "backends/terminal/terminal_backend.h"\n' > desktop/desktop_backend.h
  printf '#pragma once\n#include "codec/explode.h"\n#include "host/atomic_file.h"\n' > archive/archive.h
  printf '#include <zlib.h>\n#include "archive/archive.h"\n' > archive/issue_file.cpp
  printf '#pragma once\n#include <array>\n#include "platform/platform.h"\n// SDL_GetTicks is not used here\n' > display/screen.h
  printf '#include "archive/archive.h"\n#include "display/screen.h"\n' > shell/reader.cpp
  printf '#include "desktop/desktop_backend.h"\n#include "shell/reader.cpp"\nint main() {}\n' > main.cpp
  printf '#include "backends/web/web_backend.h"\n#include "shell/reader.cpp"\nint main() {}\n' > web_main.cpp
  printf '#pragma once\n#include <emscripten.h>\n#include "platform/platform.h"\n' > backends/web/web_backend.h
  cd - > /dev/null || exit 2
}

failures=0
make_clean_tree
if ! output=$(bash "$check" "$work/src" 2>&1); then
  echo "FAIL: the clean tree is refused:"
  echo "$output"
  failures=$((failures + 1))
fi

# file | line planted in it | what the check must say
cases=(
  'display/fault.cpp|#include <SDL2/SDL.h>|display/fault.cpp:1: <SDL2/SDL.h> is not a header of the C++ standard library'
  'display/fault.cpp|unsigned t = SDL_GetTicks();|display/fault.cpp:1: SDL_GetTicks is SDL'
  'archive/fault.cpp|#include <unistd.h>|archive/fault.cpp:1: <unistd.h> is not a header'
  'archive/fault.cpp|  ::fseeko(file, 0, SEEK_SET);|archive/fault.cpp:1: fseeko is POSIX'
  'display/fault.cpp|#include "SDL.h"|display/fault.cpp:1: "SDL.h" is not a header of src/'
  'display/fault.cpp|#include "shell/reader.cpp"|display/ includes shell/reader.cpp from shell/'
  'archive/fault.cpp|#include "display/screen.h"|archive/ includes display/screen.h from display/'
  'platform/fault.cpp|#include "archive/archive.h"|platform/ includes archive/archive.h from archive/'
  'backends/web/fault.cpp|#include "shell/reader.cpp"|backends/ includes shell/reader.cpp from shell/'
  'host/fault.cpp|#include "archive/archive.h"|host/ includes archive/archive.h from archive/'
  'platform/fault.cpp|#include "host/atomic_file.h"|platform/ includes host/atomic_file.h from host/'
  'shell/fault.cpp|#include "desktop/desktop_backend.h"|a backend is chosen by the program'"'"'s entry point alone'
  'display/fault.cpp|#include <fcntl.h>|display/fault.cpp:1: <fcntl.h> is not a header'
  'shell/fault.cpp|#include "backends/sdl/sdl_backend.cpp"|a backend is chosen by the program'"'"'s entry point alone'
  'backends/sdl/fault.cpp|#include "backends/terminal/terminal_backend.h"|the sdl backend includes backends/terminal/terminal_backend.h'
  'backends/terminal/fault.cpp|#include "desktop/desktop_backend.h"|desktop/ chooses between the backends'
  'backends/web/fault.cpp|#include "backends/sdl/sdl_backend.cpp"|the web backend includes backends/sdl/sdl_backend.cpp'
  'gadgets/fault.cpp|int x;|folder gadgets/ has no place in the layers'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<< "$entry"
  make_clean_tree
  mkdir -p "$(dirname "$work/src/$file")"
  printf '%s\n' "$line" > "$work/src/$file"
  output=$(bash "$check" "$work/src" 2>&1)
  status=$?
  if [[ $status -ne 1 || "$output" != *"$expected"* ]]; then
    echo "FAIL: $file with '$line': exit $status, expected 1 and '$expected'; said:"
    echo "$output"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all ${#cases[@]} planted faults found; the clean tree passes"
