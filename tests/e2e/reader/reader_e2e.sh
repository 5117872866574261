#!/usr/bin/env bash
# The reader in a real terminal: tmux at 80x25 runs the launcher; keys go in with send-keys and
# the screen comes back with capture-pane.
# Usage: reader_e2e.sh <dist folder> <launch token>. Exit 77 (skipped) without tmux.
set -u
dist=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux not found: skipped"; exit 77; }
[ -x "$dist/vorn" ] && [ -f "$dist/vorn.exe" ] || { echo "FAIL: $dist/vorn or vorn.exe missing"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
texts=$here/../../../issue/articles

work=$(mktemp -d)
sock=vorn_reader_e2e_$$
tmuxc() { tmux -L "$sock" "$@"; }
cleanup() { tmuxc kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

fail() {
    echo "FAIL: $1"
    echo "--- screen ---"
    tmuxc capture-pane -p -t e2e 2>/dev/null
    exit 1
}

screen() { tmuxc capture-pane -p -t e2e; }
row() { screen | sed -n "${1}p"; }
colours_of_row() { tmuxc capture-pane -p -e -t e2e | sed -n "${1}p"; }

# Waits up to five seconds for a text to appear on the screen.
wait_for() {
    i=0
    while [ $i -lt 50 ]; do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
        i=$((i + 1))
    done
    fail "waiting for '$1'"
}

# Waits up to five seconds for a row to read a text (trailing blanks dropped).
wait_row() {
    i=0
    while [ $i -lt 50 ]; do
        [ "$(row "$1" | sed 's/ *$//')" = "$2" ] && return 0
        sleep 0.1
        i=$((i + 1))
    done
    fail "$3"
}

keys() {
    for k in "$@"; do
        tmuxc send-keys -t e2e "$k"
        sleep 0.25
    done
}

# Column (1-based, in characters) where a text starts in a row, 0 when absent.
col_of() {
    local LC_ALL=C.UTF-8 line before
    line=$(row "$1")
    [[ $line == *"$2"* ]] || { echo 0; return; }
    before=${line%%"$2"*}
    echo $((${#before} + 1))
}

tmuxc -f /dev/null new-session -d -s e2e -x 80 -y 25 \
    "TERM=xterm-256color $dist/vorn; echo \$? > $work/status; sleep 120"
tmuxc set-option -t e2e status off >/dev/null

wait_for "Kestrel"
keys Enter
wait_for "Vorn Stuff"
[ "$(col_of 25 'Quit')" = 74 ] || fail "interface 1: Quit not at column 74 of row 25"
screen | sed -n '1,23p' > "$work/interface1"

keys F1
wait_for "F1 = This Help Screen"
wait_for "ESC = Exit VORN"
keys x
wait_for "Vorn Stuff"

keys F2
wait_for "Kestrel"
keys Down Down Down Enter
wait_for "Vorn Stuff"
i=1
for item in "Vorn Stuff" Articles Reviews Interviews Captures "Lit." Stories Quit; do
    want=$(echo "4 16 26 35 46 56 61 70" | cut -d' ' -f$i)
    [ "$(col_of 24 "$item")" = "$want" ] || fail "interface 4: '$item' not at column $want of row 24"
    i=$((i + 1))
done
screen | sed -n '1,23p' | cmp -s - "$work/interface1" && fail "interface 4 shows interface 1's screen"
# Item 1 in white (15), the others in dark grey (8).
line=$(colours_of_row 24)
echo "$line" | grep -q '38;2;255;255;255m *Vorn Stuff' || fail "interface 4: item 1 not highlighted"
echo "$line" | grep -q '38;2;85;85;85m *Articles' || fail "interface 4: item 2 highlighted"

# Vorn Stuff, its first entry: the welcome article, then a page down to its last top line.
keys Enter
wait_for "Welcome to Vorn #4"
keys Enter
first=$(sed -n 1p "$texts/1-vorn-stuff/01-welcome.txt" | tr -d '\r' | sed 's/ *$//')
wait_row 10 "$first" "article: row 10 is not its first line"
keys PgDn
last_top=$(sed -n 14p "$texts/1-vorn-stuff/01-welcome.txt" | tr -d '\r' | sed 's/ *$//')
wait_row 10 "$last_top" "article: PgDn did not reach line 13"

keys Escape
wait_for "Welcome to Vorn #4"
keys Escape
sleep 0.3
keys Right Right Right Right Right Right Right Enter
i=0
while [ ! -s "$work/status" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/status" ] || fail "the reader did not end after Quit"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status")"
# The closing screen stays standing: art on rows 4 to 20, the menu gone.
art=$(screen | sed -n '4,20p' | tr -d ' \n')
[ -n "$art" ] || fail "no closing screen"
screen | grep -qF "Interviews" && fail "the main menu is still on the screen"
# The reader leaves its cursor on row 24; the terminal's prompt comes on the line below it.
[ "$(tmuxc display-message -p -t e2e '#{cursor_y}')" = 24 ] || fail "the cursor was not left on row 24"
echo "PASS"
