#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes, for every shared library the programs and modules in FOLDER load
# (ldd: those they name and those those name), one line "LIBRARY PACKAGE"
# with the Debian package that holds it on this machine, or "LIBRARY -"
# where dpkg does not know it. The archive carries this table, so that
# slate-install-user can name the package of a library another computer
# lacks, where nothing can ask for it.
#   library_packages.sh FOLDER >TABLE
set -euo pipefail
folder=$1

declare -A path_of
for file in "$folder"/*; do
  [ -f "$file" ] && [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  while read -r name arrow path _; do
    [ "$arrow" = "=>" ] && [ "${path#/}" != "$path" ] && path_of[$name]=$path
  done < <(ldd "$file")
done

# One dpkg call for them all, by each path and by the other half of a
# merged /usr, where dpkg may know it instead.
declare -A package_of
if command -v dpkg-query >/dev/null; then
  asked=()
  for path in "${path_of[@]}"; do asked+=("$path" "/usr$path" "${path#/usr}"); done
  while IFS= read -r line; do
    package=${line%%: /*}
    package=${package%%,*}
    package_of[$(basename "${line#*: }")]=${package%%:*}
  done < <(dpkg-query -S "${asked[@]}" 2>/dev/null || true)
fi
for name in "${!path_of[@]}"; do
  echo "$name ${package_of[$name]:--}"
done | LC_ALL=C sort
