#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed tree ROOT (a prefix, or usr/ of an unpacked .deb):
# the desktop entries and AppStream metadata pass their validators (its
# screenshots installed beside the documentation), the
# entries' commands start from ROOT/bin, the icons are the sizes their
# folders say, the manual pages read, and the programs run from there
# (installed_programs.sh).
#   check_installed_tree.sh ROOT SOURCE_DIR
set -euo pipefail
root=$1
here=$(dirname "$0")
source "$(dirname "$0")/test_lib.sh"

entries=("$root"/share/applications/*.desktop)
[ ${#entries[@]} -eq 2 ] || fail "expected 2 desktop entries, found: ${entries[*]}"
for entry in "${entries[@]}"; do
  desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "$entry: no icon $icon"
done
# Each entry's command as the desktop's menu runs it (found on the PATH),
# headless: the launcher until its empty key script ends, the class report
# into an HTML page handed to the browser (a stand-in xdg-open that notes the
# file).
launch=$scratch/launch
mkdir -p "$launch/bin"
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$launch" >"$launch/bin/xdg-open"
chmod +x "$launch/bin/xdg-open"
for entry in "${entries[@]}"; do
  read -r -a exec_line < <(sed -n 's/^Exec=//p' "$entry")
  : >"$launch/keys"
  got=0
  (cd "$launch" && env -u SLATE_SCORES_DIR HOME="$launch" XDG_DATA_HOME="$launch/data" \
    PATH="$root/bin:$launch/bin:$PATH" SLATE_HOST=headless SLATE_KEYS="$launch/keys" \
    "${exec_line[@]}" >"$launch/out" 2>&1) || got=$?
  case ${exec_line[0]} in
    slate) [ $got -eq 3 ] && grep -q "key script ended" "$launch/out" ;;
    slate-scores) [ $got -eq 0 ] && [ -f "$(cat "$launch/opened" 2>/dev/null)" ] ;;
    *) false ;;
  esac || fail "$entry: '${exec_line[*]}' ended with $got: $(cat "$launch/out")"
done

for metainfo in "$root"/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo" >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$metainfo")"
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ -f "$root/share/applications/$launchable" ] || fail "$metainfo launches $launchable: none"
  # Each screenshot, fetched from the homepage, is shipped under the same name.
  shots=$(sed -n 's:.*<image>.*/screenshots/\(.*\)</image>.*:\1:p' "$metainfo")
  [ -n "$shots" ] || fail "$metainfo shows no screenshots"
  for shot in $shots; do
    [ -f "$root/share/doc/slate/screenshots/$shot" ] || fail "$metainfo shows $shot: not installed"
  done
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  for icon in "$root/share/icons/hicolor/${size}x$size/apps/"*.png; do
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
      awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height"
  done
done

for page in slate slate-scores; do
  if command -v man >/dev/null; then
    man -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep . && fail "man $page warns"
  fi
  zcat "$root/share/man/man1/$page.1.gz" | grep -q "^\.SH NAME" || fail "man $page: no NAME"
done

"$here/installed_programs.sh" "$root" "$2" || status=1
exit $status
