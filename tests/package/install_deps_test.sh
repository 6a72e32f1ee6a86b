#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The packages each command installs (scripts/install-deps) against the
# files each one uses, by the package dpkg says owns each file:
#   - every file's package is one the command installs, or comes with one;
#   - every package the command names owns a used file, or directly depends
#     on the package that does (no package is named for nothing).
#   install_deps_test.sh SOURCE_DIR BIN_DIR
set -euo pipefail
# Debian's own tools, never a local stand-in earlier on the PATH.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
source_dir=$1
bin_dir=$2

# What each command uses: its tools, headers, font, and for run the shared
# libraries the built programs load.
uses_run=(
  "$(command -v cmake)" "$(command -v g++)" "$(command -v pkg-config)"
  /usr/include/SDL2/SDL.h /usr/include/X11/Xlib.h /usr/include/cairo/cairo.h
  /usr/include/cups/cups.h /usr/include/png.h /usr/include/zlib.h
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
)
# The shared libraries the built programs load: each must come with a
# package the command installs (they are never named themselves).
libraries=()
for program in "$bin_dir"/menu1 "$bin_dir"/gridpage "$bin_dir"/slate-scores "$bin_dir"/*.so; do
  [ -e "$program" ] || continue
  while read -r library; do libraries+=("$library"); done < <(ldd "$program" | awk '$3 ~ /^\// { print $3 }')
done
uses_test=(
  /usr/include/gtest/gtest.h /usr/include/gmock/gmock.h /usr/include/benchmark/benchmark.h
  /usr/include/X11/extensions/XTest.h
  "$(command -v pdftotext)" "$(command -v pdfinfo)" "$(command -v convert)"
  "$(command -v import)" "$(command -v Xvfb)" "$(command -v xdotool)" /usr/sbin/cupsd
  "$(command -v openbox)" "$(command -v lpadmin)" "$(command -v desktop-file-validate)"
  "$(command -v appstreamcli)" "$(command -v dpkg-shlibdeps)" "$(command -v dpkg-buildflags)"
  "$(command -v lintian)" "$(command -v reuse)" "$(command -v clang-format-14)"
  /usr/sbin/apache2 "$(command -v htpasswd)"
)
# The browser page's build and tests (scripts/test runs them too); gzip,
# which makes the page's .gz copies, is essential to every Debian system.
uses_web=("$(command -v emcc)" "$(command -v brotli)" "$(command -v chromium)" "$(command -v node)"
  "$(command -v python3)" "$(command -v npm)")
uses_test+=("${uses_web[@]}")
uses_fuzz=("$(command -v clang++)" "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)")

# The package owning each used file, asked of dpkg once: by its real path,
# and by the other half of the merged /usr, where dpkg may know it.
declare -A owner_of
owners() {
  local -a asked
  local file path
  for file in "$@"; do
    [ -e "$file" ] || continue
    path=$(readlink -f "$file")
    asked+=("$path" "${path#/usr}" "/usr$path")
  done
  local package paths
  while IFS=': ' read -r package paths; do
    owner_of[$paths]=${package%%,*}
  done < <(dpkg -S "${asked[@]}" 2>/dev/null | sed 's/^\([^:]*\)\(:[a-z0-9]*\)\{0,1\}: /\1: /')
}
owner() {
  local path
  path=$(readlink -f "$1")
  for candidate in "$path" "${path#/usr}" "/usr$path"; do
    [ -n "${owner_of[$candidate]:-}" ] && echo "${owner_of[$candidate]}" && return 0
  done
  return 1
}
# Each package's direct dependencies, as lines "PACKAGE DEPENDENCY", from
# one apt-cache call for all the packages given.
depends_of() {
  apt-cache depends --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances "$@" | awk '/^[^ ]/ { p = $1; print p, p; next }
      /Depends:/ { sub(/.*Depends: /, ""); print p, $0 }'
}

status=0
check() {
  local what=$1
  shift
  local -a named used
  mapfile -t named < <("$source_dir/scripts/install-deps" --list "$what")
  local closure
  closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${named[@]}" | grep -v '^ ' | sort -u)
  local file package
  for file in "$@" -- "${libraries[@]}"; do
    if [ "$file" = -- ]; then
      local -a named_for=("${used[@]}")
      continue
    fi
    if [ -z "$file" ] || [ ! -e "$file" ]; then
      echo "$what: a file it uses is not installed: '$file'" >&2
      status=1
      continue
    fi
    package=$(owner "$file") || {
      echo "$what: no package owns $file" >&2
      status=1
      continue
    }
    used+=("$package")
    if ! grep -qxF "$package" <<<"$closure"; then
      echo "$what: $file is from $package, which install-deps $what does not bring" >&2
      status=1
    fi
  done
  # Every package named owns one of the files named above (not a library),
  # or stands for the one that does (clang for clang-14, pkg-config for
  # pkgconf-bin): two levels down its dependencies.
  local level1 level2
  level1=$(depends_of "${named[@]}")
  level2=$(depends_of $(awk '{ print $2 }' <<<"$level1" | sort -u))
  local p
  for p in "${named[@]}"; do
    local near
    near=$(awk -v p="$p" '$1 == p { print $2 }' <<<"$level1")
    near+=$'\n'$(awk 'NR == FNR { want[$1]; next } $1 in want { print $2 }' \
      <(echo "$near") - <<<"$level2")
    if ! grep -qxFf <(printf '%s\n' "${named_for[@]}") <<<"$near"; then
      echo "$what: names $p, which owns nothing it uses" >&2
      status=1
    fi
  done
}

owners "${uses_run[@]}" "${uses_test[@]}" "${uses_fuzz[@]}" "${libraries[@]}"
check run "${uses_run[@]}"
check test "${uses_run[@]}" "${uses_test[@]}"
check fuzz "${uses_run[@]}" "${uses_fuzz[@]}"
check web "${uses_run[@]}" "${uses_web[@]}"
exit $status
