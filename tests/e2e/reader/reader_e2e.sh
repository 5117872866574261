#!/usr/bin/env bash
# The reader in a real terminal: tmux at 80x25 runs the launcher; keys go in with send-keys and
# the screen comes back with capture-pane.
# Usage: reader_e2e.sh <dist folder> <launch token>. Exit 77 (skipped) without tmux.
set -u
dist=$1
[ -x "$dist/vorn" ] && [ -f "$dist/vorn.exe" ] || { echo "FAIL: $dist/vorn or vorn.exe missing"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
issue=$here/../../../issue
texts=$issue/articles
# shellcheck source=../tmux_lib.sh
. "$here/../tmux_lib.sh"

# Each step builds on the one before, so the first failure ends the run, with the screen.
fail() {
    echo "FAIL: $1"
    echo "--- screen ---"
    screen 2>/dev/null
    exit 1
}

row() { screen | sed -n "${1}p"; }
colours_of_row() { tm capture-pane -p -e -t e2e | sed -n "${1}p"; }

# Waits up to ten seconds (a loaded machine) for a text to appear on the screen.
wait_text() {
    i=0
    while [ $i -lt 100 ]; do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
        i=$((i + 1))
    done
    fail "waiting for '$1'"
}

# Waits up to ten seconds for a row to read a text (trailing blanks dropped).
wait_row() {
    i=0
    while [ $i -lt 100 ]; do
        [ "$(row "$1" | sed 's/ *$//')" = "$2" ] && return 0
        sleep 0.1
        i=$((i + 1))
    done
    fail "$3"
}

# Waits up to ten seconds for a command to succeed; fails with the message otherwise.
wait_until() {
    local msg=$1 i=0
    shift
    while [ $i -lt 200 ]; do
        "$@" && return 0
        sleep 0.05
        i=$((i + 1))
    done
    fail "$msg"
}

# Applies one escape's SGR parameters to the caller's fg and bg.
sgr() {
    local p i
    IFS=';' read -ra p <<<"$1;"
    for ((i = 0; i < ${#p[@]}; i++)); do
        case ${p[i]} in
            0) fg=- bg=- ;;
            38) fg="${p[i + 2]};${p[i + 3]};${p[i + 4]}" i=$((i + 4)) ;;
            48) bg="${p[i + 2]};${p[i + 3]};${p[i + 4]}" i=$((i + 4)) ;;
            39) fg=- ;;
            49) bg=- ;;
        esac
    done
}

# The colours of n cells of a row from column col, one "fg/bg" each ("r;g;b", or - for the
# terminal's default). capture-pane -e writes a colour only where it changes, rows carrying
# it on, so the rows above count too; trailing blanks are left out.
colours_at() {
    local LC_ALL=C.UTF-8 all line fg=- bg=- c=1 out="" esc=$'\e' re=$'^\e\\[([0-9;]*)m' e run j
    all=$(tm capture-pane -p -e -t e2e)
    for e in $(echo "$all" | sed -n "1,$(($1 - 1))p" | grep -o $'\e\\[[0-9;]*m'); do
        e=${e:2}
        sgr "${e%m}"
    done
    line=$(echo "$all" | sed -n "${1}p")
    while [ -n "$line" ] && [ $c -lt $(($2 + $3)) ]; do
        if [[ $line =~ $re ]]; then
            sgr "${BASH_REMATCH[1]}"
            line=${line:${#BASH_REMATCH[0]}}
        else
            run=${line%%"$esc"*}
            for ((j = 0; j < ${#run}; j++)); do
                [ $c -ge "$2" ] && [ $c -lt $(($2 + $3)) ] && out+="$fg/$bg "
                c=$((c + 1))
            done
            line=${line:${#run}}
        fi
    done
    echo "${out% }"
}

# The foreground colours alone of n cells.
fgs_at() { colours_at "$@" | sed 's|/[^ ]*||g'; }

# n copies of a word, blank-separated.
times() {
    local out="" i
    for ((i = 0; i < $1; i++)); do out+="$2 "; done
    echo "${out% }"
}

# Keys one by one; what each leads to is waited for by the caller. A lone Esc is told from a
# sequence by time, so the key after it keeps its distance.
keys() {
    for k in "$@"; do
        tm send-keys -t e2e "$k"
        if [ "$k" = Escape ]; then sleep 0.1; fi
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

# The DAC's default text colours as the terminal shows them.
blue="0;0;170" red="170;0;0" brown="170;85;0" lightgrey="170;170;170" lightblue="85;85;255"
lightred="255;85;85" yellow="255;255;85" white="255;255;255"
# A DAC register's 6-bit components in 8 bits, to the nearest value.
dac() { echo "$((($1 * 255 + 31) / 63));$((($2 * 255 + 31) / 63));$((($3 * 255 + 31) / 63))"; }

# The article page of an interface: where title, author and position bar stand, and the colours
# of title and author, of the text (through the palette register that interfaces 2 to 4
# change while reading) and of the bar's filled and empty cells.
look() {
    case $1 in
        1) tx=51 ty=6 ax=9 ay=6 bx=34 by=8 titlefg=$lightblue textfg=$lightgrey
           full=$lightblue empty=$blue ;;
        2) tx=58 ty=2 ax=58 ay=4 bx=58 by=6 titlefg=$red textfg=$(dac 55 0 20)
           full=$lightred empty=$red ;;
        3) tx=42 ty=5 ax=43 ay=6 bx=32 by=8 titlefg=$yellow textfg=$(dac 50 32 0)
           full=$yellow empty=$brown ;;
        4) tx=29 ty=6 ax=30 ay=7 bx=34 by=9 titlefg=$brown textfg=$(dac 50 36 54)
           full=$lightred empty=$red ;;
    esac
}

# Rows 10 to 21 show the article's lines from `top` (0-based) on, and the bar has the
# 10 * top / lline cells filled.
page_is() {
    local filled=$((10 * $1 / lline)) want
    [ "$(screen | sed -n '10,21p' | sed 's/ *$//')" = \
      "$(sed -n "$(($1 + 1)),$(($1 + 12))p" "$text" | tr -d '\r' | sed 's/ *$//')" ] || return 1
    want="$(times $filled "$full") $(times $((10 - filled)) "$empty")"
    want=${want# }
    [ "$(fgs_at "$by" "$bx" 10)" = "${want% }" ]
}

# Section entry n (on row 4 + n) in the highlight's white on blue.
highlighted() { [ "$(colours_at $((4 + $1)) 25 30)" = "$(times 30 "$white/$blue")" ]; }

# The text at a column of a row.
at_col() { [ "$(col_of "$1" "$2")" = "$3" ]; }

# Every cell of rows 10 to 21 in one foreground colour (trailing blanks aside).
text_in() {
    local r f
    for r in $(seq 10 21); do
        f=$(fgs_at "$r" 1 80 | tr ' ' '\n' | sort -u)
        [ -z "$f" ] || [ "$f" = "$1" ] || return 1
    done
}

# One motion report without a button, at column 6 of a terminal row: the pointer moves by the
# difference to the last report, which scrolls one line whatever the distance.
mrow=11
motion() {
    tm send-keys -t e2e -l $'\e[<35;6;'"$1"'M'
    mrow=$1
}

# The screen no longer shows a text.
gone() { ! screen | grep -qF -- "$1"; }

# Entry nn of a section folder as the issue gives it: e_label (its menu name), e_file (its text
# under issue/articles), e_title, e_author and e_lline, from its contents file and the layout.
entry_of() {
    local line
    line=$(grep "^$2|" "$texts/$1/contents.txt" | tr -d '\r')
    IFS='|' read -r _ e_label e_title e_author <<<"$line"
    e_file=$(cd "$texts" && echo "$1/$2"-*.txt)
    e_lline=$(awk -v dir="$1" -v n="$2" '$1 == "section" { s = $2 } s == dir && $1 == n { print $4 }' \
        "$issue/layout.txt")
    [ -n "$e_label" ] && [ -f "$texts/$e_file" ] && [ -n "$e_lline" ] ||
        fail "no entry $2 of $1 in the issue"
}

# Opens main-menu item n (the highlight on item 1) and waits for one of its entries.
open_section() {
    local n
    for ((n = 1; n < $1; n++)); do tm send-keys -t e2e Right; done
    tm send-keys -t e2e Enter
    wait_text "$2"
}

# From a section screen, reads entry n: its label, text file, title, author and lline, in
# interface i; leaves with Esc, or with "right" the right mouse button held and released, or
# "click" a quick right click. Each key or movement
# must change the page, so that waiting for it proves it was handled.
read_article() {
    local i=$1 n=$2 label=$3 title=$5 author=$6 how=${8:-esc} k step keys top
    text=$texts/$4 lline=$7
    look "$i"
    wait_until "interface $i: no section screen with entry 1 highlighted" highlighted 1
    for ((k = 1; k < n; k++)); do tm send-keys -t e2e Down; done
    wait_until "interface $i: entry $n not highlighted" highlighted "$n"
    tm send-keys -t e2e Enter
    wait_until "interface $i: title '$title' not at column $tx of row $ty" at_col "$ty" "$title" "$tx"
    at_col "$ay" "$author" "$ax" || fail "interface $i: author '$author' not at column $ax of row $ay"
    [ "$(fgs_at "$ty" "$tx" ${#title})" = "$(times ${#title} "$titlefg")" ] ||
        fail "interface $i: title not in $titlefg"
    [ "$(fgs_at "$ay" "$ax" ${#author})" = "$(times ${#author} "$titlefg")" ] ||
        fail "interface $i: author not in $titlefg"
    wait_until "interface $i: '$title' does not open at its first line" page_is 0
    [ "$(row 10 | sed 's/ *$//')" = "$(sed -n 1p "$text" | tr -d '\r' | sed 's/ *$//')" ] ||
        fail "interface $i: row 10 is not the article's first line"
    at_col "$by" "▀▀▀▀▀▀▀▀▀▀" "$bx" || fail "interface $i: no position bar at column $bx of row $by"
    text_in "$textfg" || fail "interface $i: the text is not in $textfg"

    # Keys (comma-separated) and the top line they lead to; L is lline. Up at the top and Down
    # at the bottom change nothing, which the key after them shows.
    for step in Down:1 Down:2 Up,Up,Up,Down:1 PgDn:14 PgDn:27 PgUp:14 PgUp:1 PgUp:0 End:L \
        Up:L-1 PgUp:L-14 PgDn:L PgUp,Up:L-14 Up:L-15 PgDn:L-2 Down,Down,Down,Up:L-1 Home:0 \
        PgDn:13 PgUp:0; do
        keys=${step%%:*} top=${step#*:}
        top=$((${top//L/lline}))
        # shellcheck disable=SC2086 # one word per key
        tm send-keys -t e2e ${keys//,/ }
        wait_until "interface $i: after $keys the page does not start at line $top of $lline" page_is "$top"
    done
    text_in "$textfg" || fail "interface $i: the text is not in $textfg after paging"

    # The mouse: three lines down, two up.
    for step in +:1 +:2 +:3 -:2 -:1; do
        if [ "${step%%:*}" = + ]; then motion $((mrow + 1)); else motion $((mrow - 1)); fi
        wait_until "interface $i: a mouse movement did not scroll to line ${step#*:}" page_is "${step#*:}"
    done

    if [ "$how" = right ]; then
        tm send-keys -t e2e -l $'\e[<2;10;10M'
        # Nothing on the screen shows a held button, so a pause: the press and the release
        # must not come in one read, and the page must stay until the release.
        sleep 0.3
        page_is 1 || fail "interface $i: the right button left before its release"
        tm send-keys -t e2e -l $'\e[<2;10;10m'
        mrow=10
    elif [ "$how" = click ]; then
        # A quick click: press and release reach the program in one read.
        tm send-keys -t e2e -l $'\e[<2;10;10M\e[<2;10;10m'
        mrow=10
    else
        tm send-keys -t e2e Escape
    fi
    wait_until "interface $i: the section screen does not come back with entry $n highlighted" \
        highlighted "$n"
    row $((4 + n)) | grep -qF "$label" || fail "interface $i: entry $n is not '$label'"
    if [ "$n" != 1 ]; then
        highlighted 1 && fail "interface $i: entry 1 highlighted as well"
    fi
    return 0
}

tm new-session -d -s e2e -x 80 -y 25 \
    "TERM=xterm-256color $dist/vorn; echo \$? > $work/status; sleep 120"
tm set-option -t e2e status off >/dev/null

wait_text "Kestrel"
keys Enter
wait_text "Vorn Stuff"
[ "$(col_of 25 'Quit')" = 74 ] || fail "interface 1: Quit not at column 74 of row 25"
screen | sed -n '1,23p' > "$work/interface1"

keys F1
wait_text "F1 = This Help Screen"
wait_text "ESC = Exit VORN"
keys x
wait_text "Vorn Stuff"

# An article in each interface, each from a different section entry: interface 1 here,
# 2 and 3 through the chooser, 4 after its own checks below.
entry_of 2-articles 09
open_section 2 "$e_label"
read_article 1 9 "$e_label" "$e_file" "$e_title" "$e_author" "$e_lline"
tm send-keys -t e2e Escape
wait_until "interface 1: the section does not close" gone "$e_label"
for iface in 2 3; do
    tm send-keys -t e2e F2
    wait_text "Kestrel"
    for ((k = 1; k < iface; k++)); do tm send-keys -t e2e Down; done
    tm send-keys -t e2e Enter
    quitrow=$([ $iface = 2 ] && echo 1 || echo 24)
    wait_until "interface $iface: Quit not at column 74 of row $quitrow" at_col "$quitrow" Quit 74
    if [ $iface = 2 ]; then
        entry_of 3-reviews 02
        open_section 3 "$e_label"
        read_article 2 2 "$e_label" "$e_file" "$e_title" "$e_author" "$e_lline" click
    else
        entry_of 2-articles 13
        open_section 2 "$e_label"
        read_article 3 13 "$e_label" "$e_file" "$e_title" "$e_author" "$e_lline" right
    fi
    tm send-keys -t e2e Escape
    wait_until "interface $iface: the section does not close" gone "$e_label"
done

keys F2
wait_text "Kestrel"
keys Down Down Down Enter
wait_text "Vorn Stuff"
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

# Vorn Stuff, its first entry, then a page down: 13 lines on, or to its last top line.
entry_of 1-vorn-stuff 01
welcome=$e_label
keys Enter
wait_text "$welcome"
keys Enter
first=$(sed -n 1p "$texts/$e_file" | tr -d '\r' | sed 's/ *$//')
wait_row 10 "$first" "article: row 10 is not its first line"
keys PgDn
down=$((e_lline < 13 ? e_lline : 13))
last_top=$(sed -n "$((down + 1))p" "$texts/$e_file" | tr -d '\r' | sed 's/ *$//')
wait_row 10 "$last_top" "article: PgDn did not reach line $down"

keys Escape
wait_text "$welcome"
entry_of 1-vorn-stuff 04
read_article 4 4 "$e_label" "$e_file" "$e_title" "$e_author" "$e_lline"
keys Escape
wait_until "interface 4: the section does not close" gone "Welcome to Vorn #4"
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
[ "$(tm display-message -p -t e2e '#{cursor_y}')" = 24 ] || fail "the cursor was not left on row 24"
echo "PASS"
