# Shared by the end-to-end scripts that drive a program in tmux: a work folder and a tmux server
# of the script's own, failures counted, and waits for what the screen shows. Source it after
# `set -u`; without tmux the script is skipped (exit 77).
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
work=$(mktemp -d)
runs=0
sock="$work/tmux-$runs"
tm() { tmux -S "$sock" -f /dev/null "$@"; }
# A new server for the next session: a killed server's socket can linger for a moment.
fresh_server() {
    tm kill-server >/dev/null 2>&1
    runs=$((runs + 1))
    sock="$work/tmux-$runs"
}
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t e2e; }

# Polls until the screen shows (or, with !, no longer shows) a pattern (grep -E), for at most
# ten seconds: a loaded machine is slow, and a passing check returns at once.
wait_for() {
    for _ in $(seq 200); do
        if [ "$1" = "!" ]; then
            screen | grep -Eq -- "$2" || return 0
        else
            screen | grep -Eq -- "$1" && return 0
        fi
        sleep 0.05
    done
    return 1
}
expect() { wait_for "$1" || { fail "$2: no '$1' on the screen"; screen | sed 's/^/  | /'; }; }

# The script's last line: says how it went, and its status.
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$1: $failures check(s) failed"
        exit 1
    fi
    echo "$1: all passed"
    exit 0
}
