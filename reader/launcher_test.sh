#!/usr/bin/env bash
# The launcher finds its folder however it is started: directly, by a relative or absolute
# symbolic link from elsewhere, through a chain of links. A stand-in vorn.exe says where it was
# started and with what.
# Usage: launcher_test.sh <the configured launcher> <launch token>
set -u
launcher=$1
token=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/mag dir" "$work/bin" "$work/elsewhere/deeper"
cp "$launcher" "$work/mag dir/vorn"
printf '#!/bin/sh\npwd -P\necho "$*"\n' >"$work/mag dir/vorn.exe"
chmod +x "$work/mag dir/vorn.exe"
ln -s "$work/mag dir/vorn" "$work/bin/absolute"
ln -s "../mag dir/vorn" "$work/bin/relative"
ln -s ../../bin/relative "$work/elsewhere/deeper/chain"

want="$(cd "$work/mag dir" && pwd -P)
$token -x"
for start in "$work/mag dir/vorn" "$work/bin/absolute" "$work/bin/relative" \
             "$work/elsewhere/deeper/chain"; do
    got=$(cd "$work/elsewhere" && "$start" -x 2>&1)
    [ "$got" = "$want" ] || { echo "FAIL: $start gave '$got', wanted '$want'"; failures=$((failures + 1)); }
done
[ "$failures" = 0 ] && echo "the launcher found its folder every way" || exit 1
