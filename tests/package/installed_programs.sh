#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs slate as installed under ROOT (ROOT/bin, ROOT/lib/slate), headless,
# through the commands on the PATH where a user starts it: each run replays
# a golden case's keys and must give that case's trace, printed bytes and
# score file, so chaining from menu1 to each program and back works from the
# installed folder, and the score file lands in the user's data folder.
#   installed_programs.sh ROOT SOURCE_DIR
set -euo pipefail
root=$(readlink -f "$1")
cases=$2/tests/cases
source "$(dirname "$0")/test_lib.sh"

# replay CASE COMMAND...: the case's keys and settings, a fresh home.
replay() {
  local name=$1
  shift
  local run=$scratch/$name
  mkdir -p "$run/home" "$run/tmp"
  # A copy: the programs take the keys they read off the script.
  cp "$cases/$name/keys" "$run/keys"
  local -a settings=()
  while IFS= read -r line; do
    case $line in
      SLATE_*=*) settings+=("$line") ;;
      printer=file) settings+=("SLATE_PRINTER=file:$run/printer.prn") ;;
    esac
  done <"$cases/$name/case"
  local expected_status
  expected_status=$(sed -n 's/^status=//p' "$cases/$name/case")
  local got=0
  (cd "$run" && env -u SLATE_SCORES_DIR HOME="$run/home" XDG_DATA_HOME="$run/home/data" \
    TMPDIR="$run/tmp" SLATE_HOST=headless SLATE_KEYS="$run/keys" \
    SLATE_TRACE="$run/trace.txt" "${settings[@]}" "$@" >"$run/stdout" 2>"$run/stderr") || got=$?
  [ "$got" -eq "${expected_status:-0}" ] ||
    fail "$name: $* ended with $got, expected ${expected_status:-0}: $(cat "$run/stderr")"
  cmp -s "$cases/$name/trace" "$run/trace.txt" || fail "$name: the trace differs from the case's"
  if [ -f "$cases/$name/printer.prn" ]; then
    cmp -s "$cases/$name/printer.prn" "$run/printer.prn" || fail "$name: the printed bytes differ"
  fi
  if [ -f "$cases/$name/Scores.DAT" ]; then
    cmp -s "$cases/$name/Scores.DAT" "$run/home/data/slate/Scores.DAT" ||
      fail "$name: the score file in the data folder differs from the case's"
  fi
}

# menu1 to each program and back, as the desktop entry starts it.
replay gridpage_from_menu_and_back "$root/bin/slate"
replay borrower_steps_from_menu "$root/bin/slate"
replay quizzer_picture_problems "$root/bin/slate"
# factpage alone, from the programs' folder.
replay factpage_sheets "$root/lib/slate/factpage"

# The class report reads the score file from the same data folder.
report=$scratch/report
mkdir -p "$report/data/slate"
cp "$2/tests/scores/data/classes/Scores.DAT" "$report/data/slate/"
if ! env -u SLATE_SCORES_DIR HOME="$report" XDG_DATA_HOME="$report/data" SLATE_DATE="20 Dec 2026" \
  "$root/bin/slate-scores" >"$report/out" 2>&1; then
  fail "slate-scores failed: $(cat "$report/out")"
fi
cmp -s "$2/tests/scores/data/classes/report.txt" "$report/out" ||
  fail "slate-scores: the report differs from tests/scores/data/classes/report.txt"
exit $status
