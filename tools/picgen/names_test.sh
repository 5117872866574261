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
"$picgen" "$issue" "$work/all" || fail "drawing all it can draw failed"
# Every drawing written is of a picture the gallery still lists.
for f in "$work/all"/*.ans; do
    [ -e "$f" ] || continue
    name=$(basename "$f" .ans)
    grep -q "^[12]|[0-9]*|$name|" "$issue/pictures/gallery.txt" || fail "drew $name, which the gallery no longer lists"
done
# Asked for one of them, it writes that one alone.
one=$(ls "$work/all" | head -1)
if [ -n "$one" ]; then
    "$picgen" "$issue" "$work/one" "${one%.ans}" || fail "one named picture failed"
    [ "$(ls "$work/one")" = "$one" ] || fail "asked for ${one%.ans}, wrote: $(ls "$work/one" | tr '\n' ' ')"
fi
"$picgen" "$issue" "$work/one" NOSUCHPC 2>"$work/err" && fail "an unknown name was accepted"
grep -q "no drawing is called NOSUCHPC" "$work/err" || fail "unknown name: $(cat "$work/err")"
echo PASS
