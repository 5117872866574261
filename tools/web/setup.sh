#!/bin/sh
# What the browser build and its tests need: Debian's emscripten (with node-acorn, which its
# emcc loads), chromium, node with npm, and puppeteer-core in tests/e2e/web/node_modules.
# As root it installs whatever is missing; otherwise it stops with the command that does.
# `--check` only reports, installing nothing.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
tests="$root/tests/e2e/web"
check_only=0
[ "${1:-}" = "--check" ] && check_only=1

# Debian's emcc finds its node modules only on Debian's path, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

missing=""
command -v emcc >/dev/null 2>&1 || missing="$missing emscripten"
if ! command -v node >/dev/null 2>&1; then
    missing="$missing nodejs node-acorn"
elif ! node -e 'require("acorn")' >/dev/null 2>&1; then
    missing="$missing node-acorn"
fi
command -v npm >/dev/null 2>&1 || missing="$missing npm"
command -v chromium >/dev/null 2>&1 || missing="$missing chromium"

if [ -n "$missing" ]; then
    if [ "$check_only" = 1 ] || [ "$(id -u)" != 0 ]; then
        echo "The browser build needs:$missing. Install them with:" >&2
        echo "    sudo apt-get install -y$missing" >&2
        exit 1
    fi
    echo "Installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    log=$(mktemp)
    if ! apt-get install -y $missing >"$log" 2>&1; then
        # A fresh machine may not have read its package lists yet.
        if ! { apt-get update && apt-get install -y $missing; } >"$log" 2>&1; then
            tail -20 "$log" >&2
            rm -f "$log"
            echo "Installing$missing failed." >&2
            exit 1
        fi
    fi
    rm -f "$log"
fi

# The lock file pins the driver; reinstall when it is newer than what is installed.
stamp="$tests/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$tests/package-lock.json" -nt "$stamp" ]; then
    if [ "$check_only" = 1 ]; then
        echo "The browser tests need their node packages. Install them with:" >&2
        echo "    npm ci --prefix $tests" >&2
        exit 1
    fi
    echo "Installing the browser tests' node packages"
    npm ci --prefix "$tests" --no-audit --no-fund --loglevel=error >/dev/null
fi
