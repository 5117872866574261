#!/usr/bin/env bash
# The viewer in a real terminal: tmux runs dist/vornview.exe with the launch token; keys go in
# with send-keys and the screen comes back with capture-pane. A picture played and aborted with
# Esc, one played to its end, one in 80x50 in a 50-row pane and one in a pane too small for it,
# and (when the reader is built) the reader's gallery entry handing over and getting back.
# Usage: viewer_e2e.sh path/to/dist TOKEN
set -u

dist=$(realpath "$1")
token=$2
[ -x "$dist/vornview.exe" ] || { echo "FAIL: no $dist/vornview.exe"; exit 1; }
# The first picture of each gallery, by its name in the issue's gallery records.
gallery=$(dirname "$0")/../../../issue/pictures/gallery.txt
first1=$(awk -F'|' '$1 == 1 && $2 + 0 == 1 { print $3 }' "$gallery")
first2=$(awk -F'|' '$1 == 2 && $2 + 0 == 1 { print $3 }' "$gallery")
[ -n "$first1" ] && [ -n "$first2" ] || { echo "FAIL: no first pictures in $gallery"; exit 1; }

. "$(dirname "$0")/../tmux_lib.sh"

# Rows of the pane that show anything.
filled_rows() { screen | grep -c '[^ ]'; }

# Polls until at least n rows show something, for at most 10 seconds.
expect_rows() {  # n what
    for _ in $(seq 200); do
        [ "$(filled_rows)" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "$2: only $(filled_rows) rows drawn, wanted $1"
    screen | sed 's/^/  | /'
}

# Polls until the screen has stayed the same for a third of a second: a picture played to its
# end and waiting for its key. At most 10 seconds. (A loaded machine may stall a picture that
# long; the key then sent is dropped by the picture, so the key after it is sent by press_until.)
expect_settled() {
    local last="" now same=0
    for _ in $(seq 200); do
        now=$(screen)
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 6 ] && return 0
        else
            same=0
            last=$now
        fi
        sleep 0.05
    done
    fail "$1: the screen never came to rest"
}

# A key every half second until the screen shows a pattern: keys that arrive while a picture
# plays are read and dropped by the viewer, the first after its end goes on. At most 10 s.
press_until() {  # key pattern what
    for _ in $(seq 20); do
        tm send-keys -t e2e "$1"
        for _ in $(seq 10); do
            screen | grep -Eq -- "$2" && return 0
            sleep 0.05
        done
    done
    fail "$3: no '$2' on the screen"
    screen | sed 's/^/  | /'
}
expect_gone() { wait_for ! "$1" || { fail "$2: '$1' still on the screen"; screen | sed 's/^/  | /'; }; }

# Runs a command in the dist folder, then records its status and whether the tty came back, and
# keeps the pane open so that the last screen can be read.
start() {  # cols rows command...
    local cols=$1 rows=$2
    shift 2
    rm -f "$work/status" "$work/stty"
    fresh_server
    cat >"$work/run.sh" <<RUN
cd "$dist"
before=\$(stty -g)
$*
echo \$? >"$work/status"
[ "\$before" = "\$(stty -g)" ] && echo same >"$work/stty" || echo changed >"$work/stty"
exec sleep 600
RUN
    tm new-session -d -s e2e -x "$cols" -y "$rows" "bash $work/run.sh"
}

expect_ended() {
    for _ in $(seq 200); do [ -s "$work/stty" ] && break; sleep 0.05; done
    [ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "$1: exit status '$(cat "$work/status" 2>/dev/null)', wanted 0"
    [ "$(cat "$work/stty" 2>/dev/null)" = same ] || fail "$1: tty settings not restored"
}

# --- the token: refused, on the plain terminal ------------------------------------------------
start 80 25 ./vornview.exe "${token,,}" 1
expect "Please run VORN.EXE to view the mag." "wrong token"
expect_ended "wrong token"

# --- gallery 1 in 80x25: a picture aborted, one played to its end, Esc leaves ------------------
start 80 25 ./vornview.exe "$token" 1
expect "Filename +Description +Artist +Group" "list"
expect "$first1" "first record"
expect "Current Time = [0-9]{2}:[0-9]{2}:[0-9]{2}" "clock"
tm send-keys -t e2e F3  # speed 0: 100 ms a line, slow enough to abort
expect "Speed = 0 " "speed"
tm send-keys -t e2e Down Enter
expect_gone "Filename" "playback starts"
expect_rows 3 "the picture at speed 0"  # a few lines in: Esc breaks off a picture under way
tm send-keys -t e2e Escape
expect "Filename" "Esc back to the list"
expect "Speed = 0 " "speed kept"
tm send-keys -t e2e F3 F3 F3 F3 F3 F3 F3 F3 F3 F3 Up
expect "Speed = 10" "speed 10"
tm send-keys -t e2e Enter  # record 0
expect_gone "Filename" "record 0 plays"
expect_settled "record 0 to its end"
screen | grep -q "Filename" && fail "the list came back before a key"
press_until x "Filename" "a key after the picture"
tm send-keys -t e2e Escape
expect_ended "gallery 1"
screen | grep -q "Filename" || fail "the viewer's screen does not stay standing after Esc"

# --- mode 1 in a 50-row pane: the picture fills 50 rows, the list comes back in 25 ------------
start 80 50 ./vornview.exe "$token" 2
expect "$first2" "gallery 2"
tm send-keys -t e2e F2
expect "Mode = 50" "mode 50"
tm send-keys -t e2e Enter
expect_gone "Filename" "gallery 2 plays in 80x50"
expect_rows 40 "the 80x50 picture"
expect_settled "the 80x50 picture to its end"
press_until x "Mode = 50" "back to the list"
top=$(screen | grep -n "Filename" | cut -d: -f1)
[ "${top:-0}" -gt 12 ] || fail "the 25-row list is not centred in the 50-row pane (headings on row ${top:-none})"
tm send-keys -t e2e Escape
expect_ended "gallery 2 in 80x50"

# --- mode 1 in an 80x25 pane: the title says the size needed, nothing garbled, then the list ---
title() { tm display -p -t e2e '#{pane_title}'; }
start 80 25 ./vornview.exe "$token" 2
expect "$first2" "gallery 2 small pane"
tm send-keys -t e2e F2 Enter
wanted="Please enlarge the terminal to 80x50 (it is 80x25)"
for _ in $(seq 100); do [ "$(title)" = "$wanted" ] && break; sleep 0.05; done
[ "$(title)" = "$wanted" ] || fail "small pane: title '$(title)'"
press_until x "Filename" "list after the small-pane picture"
[ "$(title)" = "$(tm display -p -t e2e '#{host}')" ] ||
    fail "the title stays after the list came back in 80x25: '$(title)'"
tm send-keys -t e2e Escape
expect_ended "gallery 2 in a small pane"

# --- from the reader's gallery entry and back ----------------------------------------------
if [ -x "$dist/vorn.exe" ] && [ -x "$dist/vorn" ]; then
    start 80 25 ./vorn
    expect "Kestrel" "the reader's interface chooser"
    tm send-keys -t e2e Enter  # the first interface
    expect "Vorn Stuff" "the reader's main menu"
    tm send-keys -t e2e Enter  # Vorn Stuff
    expect "Welcome to Vorn #4" "the Vorn Stuff section"
    tm send-keys -t e2e PgDn Enter  # its last entry, the gallery
    if wait_for "Filename +Description"; then
        tm send-keys -t e2e Escape
        expect_gone "Filename +Description" "back to the reader"
        tm send-keys -t e2e Escape Escape
        expect_ended "reader and viewer"
    else
        fail "the reader's gallery entry did not start the viewer"
        screen | sed 's/^/  | /'
    fi
else
    echo "no vorn.exe in $dist: the reader's hand-over is not checked"
fi

finish "viewer e2e"
