# The deb-src lines that apt-get source needs, for install-deps.sh (sourced; `sudo_cmd` is its array
# of the command that runs a step as root, empty for root). APT_SOURCES_DIR is /etc/apt/sources.list.d
# unless a test names another folder; APT_SOURCES_LIST is /etc/apt/sources.list.

# Stanzas (deb822, blank-line separated, or glued to the one before) or lines (one-line format) that
# FILE holds twice, taken out: the first of each stays. A file written twice over by earlier versions of this script made
# every apt call warn "configured multiple times". Returns 0 when it changed the file.
mend_repeated_source_entries() {
  local file=$1 mended
  [[ -f $file ]] || return 1
  mended=$(mktemp)
  if [[ $file == *.sources ]]; then
    # A Types: line inside a stanza begins the next one: an earlier version, reading the system's files
    # back to back, could glue a stanza to the last one of a file that ends without a blank line.
    awk 'NR > 1 && /^Types:/ && previous != "" { print "" } { print; previous = $0 }' "$file" |
      awk 'BEGIN { RS = ""; ORS = "\n\n" } !seen[$0]++' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$mended"
  else
    awk '!seen[$0]++' "$file" >"$mended"
  fi
  if cmp -s "$mended" "$file"; then
    rm -f "$mended"
    return 1
  fi
  echo "Mending $file: it held an entry twice"
  "${sudo_cmd[@]}" cp "$mended" "$file.new" && "${sudo_cmd[@]}" mv "$file.new" "$file"
  rm -f "$mended"
  return 0
}

# Adds deb-src entries that mirror the system's Debian deb entries, once: only when no deb-src entry
# is configured yet. Each file is written whole and then moved into place, so that two runs at once
# leave one file, not one written twice. Returns 0 when the sources changed (apt-get update is due).
add_source_lines() {
  local dir=${APT_SOURCES_DIR:-/etc/apt/sources.list.d} list=${APT_SOURCES_LIST:-/etc/apt/sources.list}
  local target=$dir/vortamellix-deb-src changed=1
  mend_repeated_source_entries "$target.sources" && changed=0
  mend_repeated_source_entries "$target.list" && changed=0
  # Only the files there are: a pattern that matches none would make cat fail, and under pipefail
  # the check with it (so a second run wrote its entries again, over its own file's).
  local sources=() file
  for file in "$list" "$dir"/*.list "$dir"/*.sources; do [[ -f $file ]] && sources+=("$file"); done
  if ((${#sources[@]} > 0)) && grep -Eqh '^(deb-src |Types:.*deb-src)' "${sources[@]}"; then
    return $changed
  fi
  echo "Adding the source lines of Debian's packages ($target.*)"
  local staged
  staged=$(mktemp)
  # One-line format: deb URI SUITE COMPONENTS -> deb-src ...; deb822: the stanzas of Types: deb.
  { grep -hE '^deb [^[]*debian' "$list" "$dir"/*.list 2>/dev/null || true; } | sed 's/^deb /deb-src /' | awk '!seen[$0]++' >"$staged"
  if [[ -s $staged ]]; then "${sudo_cmd[@]}" cp "$staged" "$target.list.new" && "${sudo_cmd[@]}" mv "$target.list.new" "$target.list"; fi
  # Each file apart (a file may end without a blank line), our own left out.
  for file in "$dir"/*.sources; do
    [[ -f $file && $file != "$target.sources" ]] && { cat "$file"; echo; }
  done |
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types: *deb( |\n|$)/ && /debian/ { sub(/Types: *deb/, "Types: deb-src"); if (!seen[$0]++) print }' |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$staged"
  if [[ -s $staged ]]; then "${sudo_cmd[@]}" cp "$staged" "$target.sources.new" && "${sudo_cmd[@]}" mv "$target.sources.new" "$target.sources"; fi
  rm -f "$staged"
  return 0
}
