#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from BUILD_DIR (cpack, into BUILD_DIR/deb, where it is
# kept: CI hands on that one), lists it,
# checks what it depends on and that it holds nothing outside /usr and no
# maintainer script that could reach users' files (so removing it leaves
# their scores and PDF files alone), that lintian passes it, then unpacks it
# and checks the tree as installed.
#   deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
here=$(dirname "$0")
source "$(dirname "$0")/test_lib.sh"

rm -rf "$build/deb"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/deb" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
debs=("$build"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one .deb, found ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb -c "$deb" | awk '{ print $3, $6 }'

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libcairo2 libcups2 libpng16-16 libc6 fonts-dejavu-core; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library"
done
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/\|^\./$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# No conffiles and no maintainer scripts: the modules in /usr/lib/slate
# need no ldconfig.
mkdir "$scratch/control"
dpkg-deb -e "$deb" "$scratch/control"
for file in "$scratch"/control/*; do
  case $(basename "$file") in
    control | md5sums) ;;
    *) fail "unexpected control file in the package: $(basename "$file")" ;;
  esac
done

# Debian's package checker finds nothing: no error, warning or note. Its
# experimental tags stay hidden: executable-in-usr-lib is one, for the
# programs that start each other from their own folder, /usr/lib/slate,
# where Debian's policy allows them.
if ! command -v lintian >/dev/null; then
  fail "lintian is not installed (scripts/install-deps test installs it)"
elif ! lintian --fail-on error,warning,info --display-info "$deb" >"$scratch/lintian" 2>&1; then
  fail "lintian finds faults in $(basename "$deb"):"$'\n'"$(grep -v '^running with root' "$scratch/lintian")"
fi

dpkg -x "$deb" "$scratch/root"
"$here/check_installed_tree.sh" "$scratch/root/usr" "$2" || status=1
exit $status
