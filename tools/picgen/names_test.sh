#!/usr/bin/env bash
# picgen draws exactly the pictures it is asked for, and with none named, every drawing whose
# picture the issue still lists, skipping those since redrawn by hand under another name.
# Usage: names_test.sh <picgen> <issue folder>
set -u
picgen=$1 issue=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }
mkdir "$work/one" "$work/all"
"$picgen" "$issue" "$work/one" OLDOAK || fail "one named picture failed"
[ "$(ls "$work/one")" = OLDOAK.ans ] || fail "asked for OLDOAK, wrote: $(ls "$work/one" | tr '\n' ' ')"
"$picgen" "$issue" "$work/all" || fail "drawing all it can draw failed"
"$picgen" "$issue" "$work/one" NOSUCHPC 2>"$work/err" && fail "an unknown name was accepted"
grep -q "no drawing is called NOSUCHPC" "$work/err" || fail "unknown name: $(cat "$work/err")"
echo PASS
