#!/usr/bin/env bash
# apply.exe in tmux at 80x25: the common questions and a courier application typed in with
# send-keys, then Esc, the final screen and a key. Checks vorn.app byte for byte where the
# answers stand, the exit status, and that the screen from before the start came back. Then
# Ctrl-C while a failure message waits, and a second form started beside a running one.
# Usage: apply_e2e.sh path/to/apply.exe
set -u

prog=$(realpath "$1")
. "$(dirname "$0")/../tmux_lib.sh"

cp "$prog" "$work/apply.exe"
printf 'not sent yet\r\n' >"$work/vorn.app"
cat >"$work/run.sh" <<'RUN'
cd "$(dirname "$0")"
echo "the user's own screen"
./apply.exe
echo $? >status
exec sleep 600
RUN

tm new-session -d -s e2e -x 80 -y 25 "bash $work/run.sh"
expect "The Vorn Application Form" "choice menu"
expect "Apply as a Courier" "menu items"
[ "$(tm display -p -t e2e '#{alternate_on}')" = 1 ] || fail "the form is not on the alternate screen"

# Enters go one at a time, each after the field it leaves has shown its text
field() { tm send-keys -t e2e -l "$1"; tm send-keys -t e2e Enter; sleep 0.03; }

tm send-keys -t e2e Down Enter
expect "General Information" "common questions"
field "Quillfeather"
field "Hollow Lantern"
for _ in 3 4 5 6 7 8; do field ""; done
field "Ada Wren"
for _ in $(seq 10 18); do field ""; done
expect "Courier Application" "courier form"
field "Yes, every night"
field "Twice"
for _ in $(seq 3 8); do field ""; done
field "Careful with packs."
expect "The Vorn Application Form" "back at the menu"
sleep 0.2  # a lone Esc is told from a sequence by time
tm send-keys -t e2e Escape
expect "Good luck" "final screen"
tm send-keys -t e2e x
for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.05; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null), wanted 0"
sleep 0.2
screen | grep -Eq "Good luck|Application|VORN" && { fail "the old screen was not slid back"; screen | sed 's/^/  | /'; }
[ "$(tm display -p -t e2e '#{alternate_on}')" = 0 ] || fail "the alternate screen left on"
screen | head -1 | grep -q "the user's own screen" || fail "the user's own screen is not back"
[ "$(tm display -p -t e2e '#{cursor_y}')" = 1 ] || fail "cursor not back below the user's own text"

[ "$(cat "$work/vorn.bak" 2>/dev/null)" = $'not sent yet\r' ] || fail "the earlier vorn.app was not kept as vorn.bak"
app="$work/vorn.app"
[ "$(wc -c <"$app")" = 4100 ] || fail "vorn.app holds $(wc -c <"$app") bytes, wanted two pages of 2050"
line() { sed -n "$1p" "$app" | tr -d '\r' | cut -c"$2"; }
[ "$(line 10 11-28)" = "Quillfeather      " ] || fail "handle: '$(line 10 11-28)'"
[ "$(line 12 5-28)" = "Hollow Lantern          " ] || fail "affils: '$(line 12 5-28)'"
[ "$(line 10 44-77)" = "Ada Wren                          " ] || fail "real name: '$(line 10 44-77)'"
[ "$(line 10 33-42)" = "Real Name:" ] || fail "label: '$(line 10 33-42)'"
[ "$(line 35 30-45)" = "Yes, every night" ] || fail "courier field 1: '$(line 35 30-45)'"
[ "$(line 36 48-52)" = "Twice" ] || fail "courier field 2: '$(line 36 48-52)'"
[ "$(line 45 6-24)" = "Careful with packs." ] || fail "courier field 9: '$(line 45 6-24)'"
[ "$(line 33 30-48)" = "Courier Application" ] || fail "courier title: '$(line 33 30-48)'"
crlf=$(od -An -tx1 -j80 -N2 "$app" | tr -d ' ')
[ "$crlf" = 0d0a ] || fail "lines do not end in CR LF: $crlf"
[ "$(tr -cd '\n' <"$app" | wc -c)" = 50 ] || fail "not 50 lines"

# Ctrl-C while the open failure waits for its key: the run still ends as failed.
mkdir "$work/brk"
cp "$prog" "$work/brk/apply.exe"
ln -s no/such/folder/app "$work/brk/vorn.app"
cp "$work/run.sh" "$work/brk/run.sh"
tm new-session -d -s brk -x 80 -y 25 "bash $work/brk/run.sh"
brkscreen() { tm capture-pane -p -t brk; }
for _ in $(seq 100); do brkscreen | grep -q "Apply as a Courier" && break; sleep 0.05; done
tm send-keys -t brk Down Enter
for _ in $(seq 100); do brkscreen | grep -q "Disk Full?" && break; sleep 0.05; done
brkscreen | grep -q "Disk Full?" || { fail "no open failure message"; brkscreen | sed 's/^/  | /'; }
tm send-keys -t brk C-c
for _ in $(seq 100); do [ -s "$work/brk/status" ] && break; sleep 0.05; done
[ "$(cat "$work/brk/status" 2>/dev/null)" = 10 ] || fail "Ctrl-C at the failure message: status $(cat "$work/brk/status" 2>/dev/null), wanted 10"

# A second form in the folder of a running one refuses and touches nothing.
mkdir "$work/two"
cp "$prog" "$work/two/apply.exe"
cp "$work/run.sh" "$work/two/run.sh"
printf 'not sent yet\r\n' >"$work/two/vorn.app"
tm new-session -d -s first -x 80 -y 25 "bash $work/two/run.sh"
firstscreen() { tm capture-pane -p -t first; }
for _ in $(seq 100); do firstscreen | grep -q "Apply as a Courier" && break; sleep 0.05; done
tm new-session -d -s second -x 80 -y 25 "cd $work/two && ./apply.exe; echo \$? >status2; exec sleep 600"
for _ in $(seq 100); do [ -s "$work/two/status2" ] && break; sleep 0.05; done
[ "$(cat "$work/two/status2" 2>/dev/null)" = 10 ] || fail "second form: status $(cat "$work/two/status2" 2>/dev/null), wanted 10"
tm capture-pane -p -t second | grep -q "Another APPLY is running in this folder." ||
    { fail "second form: no message"; tm capture-pane -p -t second | sed 's/^/  | /'; }
[ "$(cat "$work/two/vorn.bak" 2>/dev/null)" = $'not sent yet\r' ] || fail "the first form's vorn.bak was touched"
[ -e "$work/two/vorn.app" ] && fail "the second form made a vorn.app"
sleep 0.2  # a lone Esc is told from a sequence by time
tm send-keys -t first Escape
for _ in $(seq 100); do firstscreen | grep -q "Good luck" && break; sleep 0.05; done
tm send-keys -t first x
for _ in $(seq 100); do [ -s "$work/two/status" ] && break; sleep 0.05; done
[ "$(cat "$work/two/status" 2>/dev/null)" = 0 ] || fail "first form: status $(cat "$work/two/status" 2>/dev/null), wanted 0"

finish "apply e2e"
