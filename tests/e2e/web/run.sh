#!/bin/sh
# The browser test as ctest runs it: what it needs is installed first (as root) or named.
# usage: run.sh <source folder> <web folder> <chooser image tool> <work folder>
set -eu
src=$1 web=$2 tool=$3 work=$4
"$src/tools/web/setup.sh" || exit 1
if [ ! -f "$web/index.html" ] || [ ! -f "$web/vorn.wasm" ]; then
    echo "$web holds no built page: run make web (make test does)" >&2
    exit 1
fi
mkdir -p "$work"
"$tool" "$work/chooser"
exec node --test-reporter=tap "$src/tests/e2e/web/browser_test.mjs" "$web" "$work"
