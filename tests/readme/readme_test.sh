#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's commands as written. A code block after a line
# "<!-- checked -->" is run with bash -e in a folder laid out as a source
# folder after scripts/run (the sources, and build-run/ holding this
# build's files), with a scratch home that has a class's score file, no
# display, a PDF folder for a printer and the build's slate-scores on the
# PATH as the installed command; it must succeed. A block after
# "<!-- paths checked -->" is not run: each ./build-run/ path it names
# must be there once the checked blocks have run. Only cheap blocks are
# marked: nothing that installs, opens a window or builds.
#   readme_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(readlink -f "$1")
build_dir=$(readlink -f "$2")
source "$source_dir/tests/package/test_lib.sh"

# blocks MARKER: each indented code block after the marker line, its lines
# unindented, each block ended by a record separator (octal 036).
blocks() {
  awk -v marker="<!-- $1 -->" '
    $0 == marker { want = 1; inside = 0; next }
    want && !inside && /^$/ { next }
    want && /^    / { inside = 1; print substr($0, 5); next }
    want && inside && /^$/ { print ""; next }
    want && inside { print "\036"; want = 0; inside = 0 }
    want { want = 0 }
    END { if (inside) print "\036" }
  ' "$source_dir/README.md"
}

work=$scratch/slate
mkdir -p "$work/build-run" "$scratch/home/.local/share/slate" "$scratch/path" "$scratch/printed"
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
  case $(basename "$entry") in build* | .git) continue ;; esac
  ln -s "$entry" "$work/$(basename "$entry")"
done
# build-run's own entries are this build's; what a checked block makes
# there (the package) stays in the scratch folder.
for entry in "$build_dir"/*; do
  case $(basename "$entry") in deb | _CPack_Packages) continue ;; esac
  ln -s "$entry" "$work/build-run/$(basename "$entry")"
done
cp "$source_dir/tests/scores/data/classes/Scores.DAT" "$scratch/home/.local/share/slate/"
ln -s "$build_dir/bin/slate-scores" "$scratch/path/slate-scores"

ran=0
while IFS= read -r -d $'\036' block; do
  block=${block#$'\n'}
  [ -n "${block//[[:space:]]/}" ] || continue
  ran=$((ran + 1))
  if ! (cd "$work" && env -i PATH="$scratch/path:/usr/bin:/bin" HOME="$scratch/home" \
    LANG=C.UTF-8 SLATE_PRINTER="pdf:$scratch/printed" timeout 120 bash -euo pipefail -c "$block") \
    >"$scratch/out" 2>&1; then
    fail "README block $ran failed:
$block
it said:
$(tail -n 20 "$scratch/out")"
  fi
done < <(blocks checked)
[ "$ran" -gt 0 ] || fail "README: no block is marked <!-- checked -->"

named=0
while IFS= read -r -d $'\036' block; do
  for path in $(grep -o '\./build-run/[^ `]*' <<<"$block"); do
    named=$((named + 1))
    (cd "$work" && compgen -G "$path" >/dev/null) ||
      fail "README: $path is not there after the checked blocks"
  done
done < <(blocks "paths checked")
[ "$named" -gt 0 ] || fail "README: no path is checked"
echo "README: $ran blocks ran, $named paths found"
exit $status
