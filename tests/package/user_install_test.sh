#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The archive for an install without admin rights, as a pupil's account
# uses it. Builds it from BUILD_DIR (cpack, into BUILD_DIR/tgz, kept as the
# .deb is in BUILD_DIR/deb) and checks that it holds what `cmake --install`
# installs, plus its own installer; then, as an ordinary user (run as root:
# the user nobody) in a new home of its own whose name has a space: unpacks
# it, runs slate-install-user (twice: the second updates), checks it made
# exactly what the archive holds, where it belongs, and the list it wrote;
# validates the menu entries, whose Exec= must start the user's own
# commands; with the user's scores and a menu entry of theirs added in the
# folders it made, runs the entries as the desktop would, headless, with
# ~/.local/bin not on the PATH, and slate-scores --csv; then removes it and
# checks that nothing it made is left and all the user's files are.
# Then a removal that finds a folder locked, and the refusals, each leaving
# the home as it was: a library the computer lacks, a file of the user's in
# the way, no list, a damaged list.
#   user_install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
export LC_ALL=C
build=$1
source_dir=$2
source "$(dirname "$0")/test_lib.sh"
cases=$source_dir/tests/cases
classes=$source_dir/tests/scores/data/classes

rm -rf "$build/tgz"
if ! cpack --config "$build/CPackConfig.cmake" -G TGZ -B "$build/tgz" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
archives=("$build"/tgz/*.tar.gz)
[ ${#archives[@]} -eq 1 ] || { echo "expected one archive, found ${archives[*]}" >&2; exit 1; }
archive=${archives[0]}
echo "$(basename "$archive"): $(stat -c %s "$archive") bytes"

# One top folder, holding what cmake --install puts in a prefix and the
# archive's own three: the installer, its link, the library table.
top=$(basename "$archive" .tar.gz)
outside=$(tar tzf "$archive" | grep -v "^$top/" || true)
[ -z "$outside" ] || fail "outside the archive's top folder $top/: $outside"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
diff <(tar tzf "$archive" | grep -v '/$' | sed "s|^$top/||" |
  grep -vx 'slate-install-user\|lib/slate/slate-install-user\|lib/slate/library-packages' | sort) \
  <(cd "$scratch/prefix" && find . ! -type d | sed 's|^\./||' | sort) ||
  fail "the archive's files are not those cmake --install installs (< archive, > install)"
mkdir "$scratch/unpacked"
tar xzf "$archive" -C "$scratch/unpacked"
unpacked=$scratch/unpacked/$top
[ "$(readlink "$unpacked/slate-install-user")" = lib/slate/slate-install-user ] ||
  fail "no link slate-install-user to lib/slate/slate-install-user at the archive's top"
for line in "libSDL2-2.0.so.0 libsdl2-2.0-0" "libcairo.so.2 libcairo2" "libcups.so.2 libcups2"; do
  grep -qx "$line" "$unpacked/lib/slate/library-packages" ||
    fail "library-packages lacks '$line': $(cat "$unpacked/lib/slate/library-packages")"
done

# The pupil: nobody when this runs as root, in a home only it writes.
chmod 711 "$scratch"
pupil=()
[ "$(id -u)" -ne 0 ] || pupil=(setpriv --reuid=65534 --regid=65534 --clear-groups)
give() { [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$@"; }
# as_pupil HOME [NAME=VALUE...] COMMAND...: in HOME, with what a login gives.
as_pupil() {
  local home=$1
  shift
  (cd "$home" && "${pupil[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@")
}
# Every path in a home, folders with a slash after them.
snapshot() { (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | sort); }

# A new account's home: an empty ~/.local/bin, no ~/.local/share yet (so
# the score folder comes to lie in a folder the install made), a PDF file.
home="$scratch/pupil home"
mkdir -p "$home/.local/bin" "$home/Documents/slate"
printf '%%PDF-1.4 a worksheet of theirs\n' >"$home/Documents/slate/earlier.pdf"
cp "$archive" "$home/"
work=$scratch/work
mkdir "$work"
give "$home" "$work"
as_pupil "$home" tar xzf "$(basename "$archive")"
before=$(snapshot "$home")

for run in install update; do
  as_pupil "$home" "./$top/slate-install-user" >"$work/$run.out" 2>&1 ||
    fail "slate-install-user ($run) failed: $(cat "$work/$run.out")"
done
installed=$(snapshot "$home")

# What it made: the archive's tree where it belongs, and the list.
expected=$( (cd "$unpacked" && find bin lib share \( -type d -printf '%p/\n' -o -printf '%p\n' \)) |
  sed 's|^bin|.local/bin|; s|^lib|.local/lib|; s|^share|.local/share|'
echo .local/lib/slate/installed-files)
made=$(comm -13 <(echo "$before") <(echo "$installed"))
diff <(comm -23 <(sort <<<"$expected") <(echo "$before")) <(echo "$made") ||
  fail "slate-install-user made other files than the archive's (< expected, > made)"
list=$home/.local/lib/slate/installed-files
diff <(sed 's|/$||' <<<"$made" | sed "s|^|$home/|" | sort) <(sed 's/^[fd] //' "$list" | sort) ||
  fail "the list it wrote is not what it made (< made, > listed)"

# The menu entries: valid, the archive's own but for Exec=, which names the
# command in the user's ~/.local/bin, quoted for the space in its path.
entries=("$home"/.local/share/applications/org*.desktop)
[ ${#entries[@]} -eq 2 ] || fail "expected 2 installed menu entries, found: ${entries[*]}"
for entry in "${entries[@]}"; do
  desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
  diff <(sed "s|^Exec=\([^ ]*\)|Exec=\"$home/.local/bin/\1\"|" \
    "$unpacked/share/applications/$(basename "$entry")") "$entry" ||
    fail "$entry: not the archive's entry with Exec= starting $home/.local/bin (< expected)"
done

# The user's own files, in the folders the install made: their scores and
# a menu entry of theirs.
mkdir "$home/.local/share/slate"
cp "$classes/Scores.DAT" "$home/.local/share/slate/"
cp "$home/.local/share/applications/org.example.slate.desktop" \
  "$home/.local/share/applications/mine.desktop"
give "$home"

# Each entry's command as the menu starts it, ~/.local/bin not on the PATH:
# the launcher replays a golden case's keys (to a worksheet and back),
# the class report makes its PDF and hands it to the viewer (a stand-in).
mkdir "$scratch/viewer"
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$work" >"$scratch/viewer/xdg-open"
chmod 755 "$scratch/viewer" "$scratch/viewer/xdg-open"
name=gridpage_from_menu_and_back
cp "$cases/$name/keys" "$work/keys"
give "$work"
mapfile -t settings < <(grep '^SLATE_' "$cases/$name/case")
for entry in "${entries[@]}"; do
  value=$(sed -n 's/^Exec=//p' "$entry")
  case $value in *'$'* | *'`'* | *'\'*) fail "$entry: Exec= to unquote by hand: $value"; continue ;; esac
  eval "command_line=($value)"
  got=0
  case ${command_line[0]} in
    */slate)
      as_pupil "$home" SLATE_HOST=headless SLATE_KEYS="$work/keys" SLATE_TRACE="$work/trace" \
        SLATE_PRINTER="file:$work/printer.prn" "${settings[@]}" "${command_line[@]}" \
        >"$work/menu.out" 2>&1 || got=$?
      [ $got -eq 0 ] || fail "$entry: '$value' ended with $got: $(cat "$work/menu.out")"
      cmp -s "$cases/$name/trace" "$work/trace" || fail "$entry: the trace differs from $name's"
      cmp -s "$cases/$name/printer.prn" "$work/printer.prn" ||
        fail "$entry: the printed bytes differ from $name's"
      ;;
    */slate-scores)
      as_pupil "$home" PATH="$scratch/viewer:/usr/bin:/bin" "${command_line[@]}" >"$work/report.out" 2>&1 || got=$?
      opened=$(cat "$work/opened" 2>/dev/null || true)
      [ $got -eq 0 ] && [ "${opened#"$home"/Documents/slate/}" != "$opened" ] && [ -f "$opened" ] ||
        fail "$entry: '$value' ended with $got, opened '$opened': $(cat "$work/report.out")"
      ;;
    *) fail "$entry: Exec= starts no installed command: $value" ;;
  esac
done
as_pupil "$home" "$home/.local/bin/slate-scores" --csv >"$work/report.csv" 2>/dev/null ||
  fail "slate-scores --csv failed"
cmp -s "$classes/report.csv" "$work/report.csv" ||
  fail "slate-scores --csv: not the report of the user's score file"
ran=$(snapshot "$home")

as_pupil "$home" "$home/.local/lib/slate/slate-install-user" --uninstall >"$work/remove.out" 2>&1 ||
  fail "slate-install-user --uninstall failed: $(cat "$work/remove.out")"
# What is left: the home as it was, with the user's own files since and
# the folders that hold them.
users=$(comm -13 <(echo "$installed") <(echo "$ran"))
holding=$(awk -F/ '{ path = ""; for (i = 1; i < NF; i++) { path = path $i "/"; print path } }' <<<"$users")
diff <(sort -u <(echo "$before") <(echo "$users") <(echo "$holding")) <(snapshot "$home") ||
  fail "after --uninstall the home is not as it was, with the user's files (< gone, > left behind)"
cmp -s "$classes/Scores.DAT" "$home/.local/share/slate/Scores.DAT" ||
  fail "the user's score file did not survive"
[ -f "$home/Documents/slate/earlier.pdf" ] || fail "the user's PDF file did not survive"

# refused HOME EXPECTED ARGUMENT...: fails, says EXPECTED, changes nothing.
refused() {
  local home=$1 expected=$2
  shift 2
  local before got=0
  before=$(snapshot "$home")
  as_pupil "$home" "$@" >"$work/refused.out" 2>&1 || got=$?
  [ $got -eq 1 ] && grep -qF -- "$expected" "$work/refused.out" ||
    fail "$*: expected status 1 and '$expected', got $got: $(cat "$work/refused.out")"
  [ "$(snapshot "$home")" = "$before" ] || fail "$*: refused, yet changed the home"
}
# A home with its own copy of the unpacked archive.
new_home() {
  mkdir "$scratch/$1"
  cp -a "$unpacked" "$scratch/$1/"
  give "$scratch/$1"
}

# A folder slate made that the user locked: what is in it stays, named,
# and in the list, and a second --uninstall once it is open removes it and
# the folders above it.
new_home locked
home=$scratch/locked
as_pupil "$home" "$home/$top/slate-install-user" >/dev/null 2>&1 || fail "the install in locked failed"
chmod 555 "$home/.local/share/man/man1"
got=0
as_pupil "$home" "$home/.local/lib/slate/slate-install-user" --uninstall >"$work/locked.out" 2>&1 || got=$?
[ $got -eq 1 ] && grep -qF "  $home/.local/share/man/man1/slate.1.gz" "$work/locked.out" ||
  fail "--uninstall with a locked folder: expected status 1 naming its files, got $got: $(cat "$work/locked.out")"
diff <({ printf 'd %s\n' "$home"/.local{,/lib,/lib/slate,/share,/share/man,/share/man/man1}
  printf 'f %s\n' "$home"/.local/share/man/man1/*.gz "$home"/.local/lib/slate/{installed-files,slate-install-user}
} | sort) <(sort "$home/.local/lib/slate/installed-files") || fail "the list kept is not what is left (> kept)"
chmod 755 "$home/.local/share/man/man1"
as_pupil "$home" "$home/.local/lib/slate/slate-install-user" --uninstall >"$work/locked.out" 2>&1 ||
  fail "--uninstall once the folder is open failed: $(cat "$work/locked.out")"
left=$(snapshot "$home" | grep -v "^$top/" || true)
[ -z "$left" ] || fail "after the second --uninstall, left behind: $left"

# A library this computer lacks (a module naming one no computer has).
new_home lacking
perl -pi -e 's/libcups\.so\.2/libcupz.so.2/g' "$scratch/lacking/$top/lib/slate/slate-printing.so"
echo "libcupz.so.2 libcupz2" >>"$scratch/lacking/$top/lib/slate/library-packages"
for argument in "" --check; do
  refused "$scratch/lacking" "libcupz.so.2 (in the Debian package libcupz2)" \
    "$scratch/lacking/$top/slate-install-user" $argument
done
grep -qF "sudo apt install libcupz2" "$work/refused.out" || fail "the missing package is not named to install"

# A menu entry of the user's own where slate's goes, in their XDG_DATA_HOME;
# then no list to remove from, then a list with a line slate never wrote.
new_home "in the way"
home="$scratch/in the way"
mkdir -p "$home/data/applications"
cp "$unpacked/share/applications/org.example.slate.desktop" "$home/data/applications/"
give "$home"
refused "$home" "$home/data/applications/org.example.slate.desktop" \
  XDG_DATA_HOME="$home/data" "$home/$top/slate-install-user"
refused "$home" "nothing to remove" "$home/$top/slate-install-user" --uninstall
mkdir -p "$home/.local/lib/slate"
printf 'f %s\nrm -rf /\n' "$home/data/applications/org.example.slate.desktop" \
  >"$home/.local/lib/slate/installed-files"
give "$home"
refused "$home" "installed-files, line 2: not a file or folder slate installed" \
  XDG_DATA_HOME="$home/data" "$home/$top/slate-install-user" --uninstall
exit $status
