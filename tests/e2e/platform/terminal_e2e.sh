#!/usr/bin/env bash
# The terminal front-end in a real terminal: tmux at 80x25 runs termchk.exe; keys go in with
# send-keys, a mouse click as the SGR report a terminal would send, and the screen comes back
# with capture-pane. Checks text, colours, the child program, resizing, and that every way out
# (return from main, Ctrl-C, SIGTERM, no terminal at all) leaves the terminal as it was.
# Usage: terminal_e2e.sh path/to/termchk.exe
set -u

prog=$(realpath "$1")
. "$(dirname "$0")/../tmux_lib.sh"
colours() { tm capture-pane -p -e -t e2e; }
flags() { tm display -p -t e2e "$1"; }
expect_file() {
    for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.05; done
    fail "$2: $1 was not written"
}

cp "$prog" "$work/termchk.exe"
# Records the exit status and whether the tty settings came back, then keeps the pane open
# so that the last screen can be read.
cat >"$work/run.sh" <<'EOF'
cd "$(dirname "$0")"
exec 2>shell.err  # the shell's own notes on a signal stay out of the pane
before=$(stty -g)
./termchk.exe "$@"
echo $? >status
[ "$before" = "$(stty -g)" ] && echo same >stty || echo changed >stty
exec sleep 600
EOF

# Each run gets a server of its own: a killed server's socket can linger for a moment. The pane
# is $cols x $rows, 80x25 unless set; $first names what the first screen shows.
start() {
    rm -f "$work/status" "$work/stty" "$work/atexit.log"
    fresh_server
    tm new-session -d -s e2e -x "${cols:-80}" -y "${rows:-25}" "bash $work/run.sh $*"
    expect "${first:-PLATFORM CHECK}" "start"
}

expect_restored() {
    expect_file "$work/status" "$1"
    [ "$(cat "$work/status" 2>/dev/null)" = "$2" ] || fail "$1: exit status $(cat "$work/status" 2>/dev/null), wanted $2"
    expect_file "$work/stty" "$1"
    [ "$(cat "$work/stty" 2>/dev/null)" = same ] || fail "$1: tty settings not restored"
    [ "$(flags '#{mouse_any_flag}#{mouse_sgr_flag}')" = 00 ] || fail "$1: mouse reporting left on"
    [ "$(flags '#{cursor_flag}#{wrap_flag}')" = 11 ] || fail "$1: cursor or wrap left off"
    [ "$(flags '#{alternate_on}')" = 0 ] || fail "$1: alternate screen in use"
}

program_pid() { pgrep -P "$(flags '#{pane_pid}')" -x termchk.exe; }

# After an interrupted end the screen scrolls up by one line and the prompt comes below it.
expect_prompt_below_screen() {
    [ "$(flags '#{history_size}')" = 1 ] || fail "$1: screen not scrolled up for the prompt"
    screen | sed -n 24p | grep -q "^LAST ROW" || fail "$1: last row not just above the prompt"
    [ "$(flags '#{cursor_y}')" = 24 ] || fail "$1: prompt not below the screen"
}

# --- drawing: text in code page 437, colours through the DAC, blink --------------------------
start
expect "mouse yes" "mouse driver"
expect "╔══╗ ☺ ░▒▓█" "code page 437 glyphs"
row1=$(colours | head -1)
[[ "$row1" == *"38;2;255;255;85"* ]] || fail "yellow text not in 24-bit colour: $row1"
[[ "$row1" == *"48;2;0;0;170"* ]] || fail "blue background not in 24-bit colour: $row1"
[[ "$row1" == *"5m"* ]] || fail "blinking cell without the blink attribute: $row1"

# --- keys: what tmux sends for each, decoded to BIOS keys -------------------------------------
tm send-keys -t e2e Up F1 a Home PgDn F5 End Left Right Down PgUp
expect "ext 73" "keys"
sleep 0.2  # a lone Esc is told from a sequence by time, so it gets a moment of its own
tm send-keys -t e2e Escape
expect "key 27" "lone Esc"
tm send-keys -t e2e BSpace Enter Tab C-Up
tm send-keys -t e2e -l 'é'
tm send-keys -t e2e C-z
expect "key 26" "Ctrl-Z as a key"
got=$(screen | sed -n '5,22p' | sed 's/^ *//; s/ *$//' | grep -v '^$' | paste -sd, -)
want="ext 72,ext 59,key 97,ext 71,ext 81,ext 63,ext 79,ext 75,ext 77,ext 80,ext 73,key 27,key 8,key 13,key 9,ext 72,key 130,key 26"
[ "$got" = "$want" ] || fail "key log: got '$got', wanted '$want'"

# --- a burst: 10,000 pasted keys all arrive, in order ----------------------------------------
tr -dc 'a-z0-9' </dev/urandom | head -c 10000 >"$work/burst.sent"
tm load-buffer "$work/burst.sent"
tm send-keys -t e2e b
tm paste-buffer -t e2e
tm send-keys -t e2e -l .
expect "burst [0-9]+" "burst"
cmp -s "$work/burst.sent" "$work/burst.log" ||
    fail "burst: $(wc -c <"$work/burst.log" 2>/dev/null) of 10000 keys arrived as sent"

# --- mouse: a click where a terminal reports it -------------------------------------------
tm send-keys -t e2e -l $'\e[<0;30;20M'
tm send-keys -t e2e -l $'\e[<0;30;20m'
expect "click 30,20 b1" "mouse click"

# --- the DAC: colour 1 turned red recolours the whole background ---------------------------
tm send-keys -t e2e p
expect "key 112" "palette key"
sleep 0.1
[[ "$(colours | head -1)" == *"48;2;255;0;0"* ]] || fail "DAC write not shown: $(colours | head -1)"

# --- a child program on the same screen ---------------------------------------------------
tm send-keys -t e2e c
expect "CHILD HERE" "child"
[ "$(flags '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting on for a child that never asked for the mouse"
screen | grep -q "PLATFORM CHECK" || fail "the child did not find the parent's screen"
tm send-keys -t e2e z
expect "child 7" "child status"
[ "$(flags '#{mouse_any_flag}')" = 1 ] || fail "mouse reporting not back after the child"

# --- the child runs in-process: no file written, none taken from the environment ------------
# A screen-file variable inherited from outside names a file to keep; TMPDIR is read-only.
printf 'keep me\n' >"$work/victim"
mkdir -p "$work/tmp" && chmod 555 "$work/tmp"
tm send-keys -t e2e q
expect_restored "before the environment check" 3
rm -f "$work/status" "$work/stty" "$work/atexit.log"
fresh_server
VORN_SCREEN_HANDOFF="$work/victim" TMPDIR="$work/tmp" tm new-session -d -s e2e -x 80 -y 25 "bash $work/run.sh"
expect "PLATFORM CHECK" "start with a hostile environment"
tm send-keys -t e2e c
expect "CHILD HERE" "child under a read-only TMPDIR"
tm send-keys -t e2e z
expect "child 7" "child status under a read-only TMPDIR"
[ "$(cat "$work/victim")" = "keep me" ] || fail "a file named by the environment was written"
[ -z "$(ls -A "$work/tmp")" ] || fail "files left in TMPDIR: $(ls -A "$work/tmp")"

# --- size: a smaller terminal says in its title which size is needed, the right size shows the
# whole screen again and gives the title back
title=$(flags '#{pane_title}')
tm resize-window -t e2e -x 60 -y 20
for _ in $(seq 100); do [ "$(flags '#{pane_title}')" != "$title" ] && break; sleep 0.05; done
[ "$(flags '#{pane_title}')" = "Please enlarge the terminal to 80x25 (it is 60x20)" ] ||
    fail "small terminal: title '$(flags '#{pane_title}')'"
screen | grep -q "enlarge" && fail "small terminal: a notice over the screen"
tm resize-window -t e2e -x 80 -y 25
expect "BLINK" "back to 80x25"  # column 70: only there once the whole screen is back
for _ in $(seq 100); do [ "$(flags '#{pane_title}')" = "$title" ] && break; sleep 0.05; done
[ "$(flags '#{pane_title}')" = "$title" ] || fail "back to 80x25: title '$(flags '#{pane_title}')'"

# --- the normal end: status, modes restored, last screen standing, prompt below the cursor -----
tm send-keys -t e2e q
expect_restored "return from main" 3
screen | sed -n 24p | grep -q "^bye" || fail "last screen not left standing"
screen | grep -q "PLATFORM CHECK" || fail "last screen cleared at exit"
[ "$(flags '#{cursor_y}')" = 24 ] || fail "prompt not on the row below the cursor: $(flags '#{cursor_y}')"
grep -q "exit handler ran" "$work/atexit.log" 2>/dev/null || fail "exit handler did not run"

# --- an 80x24 terminal, as most open: the part of the screen written last shows, so row 25 does;
# the title says what is needed and comes back at the end ---------------------------------------
cols=80 rows=24 first="LAST ROW" start
title_before=$(flags '#{host}')
screen | sed -n 24p | grep -q "^LAST ROW" || fail "80x24: row 25, written last, not on the last row"
[ "$(flags '#{pane_title}')" = "Please enlarge the terminal to 80x25 (it is 80x24)" ] ||
    fail "80x24: title '$(flags '#{pane_title}')'"
tm send-keys -t e2e a
expect "last key 97" "80x24: row 25 in view once it changed"
screen | sed -n 24p | grep -q "^LAST ROW  last key 97" || fail "80x24: row 25 not on the last row"
screen | sed -n 4p | grep -q "key 97" || fail "80x24: the key log not one row up"
screen | grep -q "enlarge" && fail "80x24: a notice over the screen"
tm send-keys -t e2e q
expect_restored "80x24" 3
[ "$(flags '#{pane_title}')" = "$title_before" ] || fail "80x24: title not given back: '$(flags '#{pane_title}')'"

# --- mouse reporting waits until the program asks the mouse driver for something ------------
start quiet
expect "mouse no" "quiet start"
[ "$(flags '#{mouse_any_flag}#{mouse_sgr_flag}')" = 00 ] || fail "mouse reporting on before the driver was asked"
tm send-keys -t e2e m
expect "key 109" "the key that asks the driver"
for _ in $(seq 100); do [ "$(flags '#{mouse_any_flag}')" = 1 ] && break; sleep 0.05; done
[ "$(flags '#{mouse_any_flag}#{mouse_sgr_flag}')" = 11 ] || fail "mouse reporting not on once the driver was asked"
tm send-keys -t e2e q
expect_restored "quiet" 3

# --- exit(n) --------------------------------------------------------------------------------
start
tm send-keys -t e2e x
expect_restored "exit(5)" 5

# --- Ctrl-C ends the program as Ctrl-Break did --------------------------------------------
start
tm send-keys -t e2e C-c
expect_restored "Ctrl-C" 0
grep -q "exit handler ran" "$work/atexit.log" 2>/dev/null || fail "Ctrl-C: exit handler did not run"
expect_prompt_below_screen "Ctrl-C"

# --- every signal that ends a process: the terminal back first, then the end by that signal ---
for sig in INT QUIT ABRT SEGV USR1 USR2 PIPE ALRM TERM HUP XCPU VTALRM PROF SYS RTMIN; do
    start
    pid=$(program_pid)
    if [ -z "$pid" ]; then
        fail "SIG$sig: program not found"
        continue
    fi
    kill -s "$sig" "$pid"
    expect_restored "SIG$sig" $((128 + $(kill -l "$sig")))
    expect_prompt_below_screen "SIG$sig"
done

# --- job control, from an interactive shell: a stop gives the terminal back, fg takes it again
# and repaints. (A script's children cannot stop: their process group has no shell to answer.)
fresh_server
tm new-session -d -s e2e -x 80 -y 25 "cd $work && PS1='$ ' bash --norc --noprofile -i"
expect '^\$' "interactive shell"
tm send-keys -t e2e './termchk.exe' Enter
expect "PLATFORM CHECK" "start from the shell"
pid=$(pgrep -P "$(flags '#{pane_pid}')" -x termchk.exe)
kill -TSTP "$pid"
expect "Stopped" "SIGTSTP"
[[ "$(ps -o stat= -p "$pid")" == T* ]] || fail "SIGTSTP: the program did not stop"
[ "$(flags '#{mouse_any_flag}#{cursor_flag}#{wrap_flag}')" = 011 ] || fail "SIGTSTP: modes not restored"
tm send-keys -t e2e 'clear; echo something else; fg' Enter
expect "PLATFORM CHECK" "fg repaints"
screen | grep -q "something else" && fail "fg: the screen not repainted in full"
[ "$(flags '#{mouse_any_flag}')" = 1 ] || fail "fg: mouse reporting not back"
tm send-keys -t e2e a
expect "key 97" "keys after fg"
tm send-keys -t e2e q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
tm send-keys -t e2e 'echo $? >status' Enter
expect_file "$work/status" "after a stop"
[ "$(cat "$work/status")" = 3 ] || fail "after a stop: exit status $(cat "$work/status")"

# --- no terminal: one line on stderr, status 1 ----------------------------------------------
err=$(cd "$work" && ./termchk.exe </dev/null 2>&1 >/dev/null)
st=$?
[ "$st" = 1 ] || fail "without a terminal: status $st, wanted 1"
[[ "$err" == *terminal* ]] || fail "without a terminal: message '$err'"

# --- a refusal on standard output, no line end: the prompt starts a line of its own ----------
first=REFUSED start refuse
expect_file "$work/status" "refusal"
[ "$(flags '#{cursor_x},#{cursor_y}')" = 0,1 ] ||
    fail "refusal: the prompt would follow at $(flags '#{cursor_x},#{cursor_y}'), not on the next line"
(cd "$work" && ./termchk.exe refuse >refusal.out)
printf REFUSED | cmp -s - "$work/refusal.out" || fail "refusal into a file: '$(cat "$work/refusal.out")'"

# --- a terminal that is not ANSI, or one we do not know: one line on stderr, status 1 ---------
for term in dumb adm3a; do
    rm -f "$work/status" "$work/stty" "$work/shell.err"
    fresh_server
    tm new-session -d -s e2e -x 80 -y 25 "TERM=$term bash $work/run.sh"
    expect_file "$work/status" "TERM=$term"
    [ "$(cat "$work/status")" = 1 ] || fail "TERM=$term: status $(cat "$work/status"), wanted 1"
    grep -q "needs an ANSI terminal (TERM is \"$term\")" "$work/shell.err" ||
        fail "TERM=$term: message '$(cat "$work/shell.err")'"
    [ "$(cat "$work/stty")" = same ] || fail "TERM=$term: tty settings changed"
done

finish "terminal e2e"
