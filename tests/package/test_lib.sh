# SPDX-License-Identifier: GPL-3.0-or-later
# What the package tests share (sourced): a scratch folder removed at exit,
# and fail, which notes a fault and lets the test go on to find the rest.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() {
  echo "$*" >&2
  status=1
}
