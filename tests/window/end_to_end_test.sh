#!/usr/bin/env bash
# The real program under Xvfb in an empty directory: it asks whether to build
# the table, the test answers No (Escape), then builds the table from the
# table menu with the keyboard, waits for the build and the load, clears the
# board, presses the ten house squares and expects the caption "0" (and the
# piece-count message after each of the first nine). Then it pastes the
# start position from the clipboard (caption "14"), plays the best move with
# Space fourteen times (caption "0") and takes the moves back with Ctrl+Z
# (caption "14" again). Then it trains from there (Ctrl+T): each move of a
# shortest way home, as staircase-cli solve gives it, is played by pressing
# the piece and then the square it reaches, and the summary in the house
# must say that all fourteen were best moves. Last, the program runs again on the table at
# QT_SCALE_FACTOR=2, and the outline of a piece must have no colours between
# the piece's and the square's, as a blown-up 96-dpi picture would.
# Usage: end_to_end_test.sh STAIRCASE_PROGRAM STAIRCASE_CLI
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
open_test_session Xvfb xdotool xclip import convert

cd "$work"
"$program" >"$work/program.log" 2>&1 </dev/null &
program_pid=$!

window=$(timeout 30 xdotool search --sync --name '^:\)$' | head -n 1)
find_client_top
question=$(timeout 30 xdotool search --sync --name '^Confirm$' | head -n 1)
xdotool windowfocus --sync "$question"
xdotool key Escape
wait_until '! xdotool search --name "^Confirm$" >/dev/null' 10

# Файл, Позиция, Ход, Вид, База: Alt alone opens the menu bar on the first menu;
# the first item of База is Рассчитать базу.
key alt
xdotool key Right Right Right Right Down Return

# The build ends with the data file in place; presses count once the table
# is loaded, so the first press that changes the caption shows readiness.
wait_until '[[ -f "$work/ГальмаДиагональ.dat" ]]' 1800
wait_until 'press c3; sleep 0.3; [[ $(caption) != Создание* ]]' 60

for square in $(occupied_squares); do press "$square"; done
wait_until '[[ -z "$(occupied_squares)" ]]' 10

count=0
for square in e8 f8 g8 h8 f7 g7 h7 g6 h6 h5; do
    press "$square"
    count=$((count + 1))
    if ((count < 10)); then
        wait_until '[[ $(caption) == "Число фишек не равно 10" ]]' 10
    fi
done
wait_until '[[ $(caption) == "0" ]]' 10
echo "caption after the ten house squares: $(caption)"

# Studying: the start position pasted from the clipboard, the best line played
# move by move with Space, and taken back with Ctrl+Z.
printf '%s' "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6" | xclip -selection clipboard -i 2>/dev/null
key ctrl+v
wait_until '[[ $(caption) == "14" ]]' 10
echo "caption after pasting the start position: $(caption)"
for _ in $(seq 14); do key space; done
wait_until '[[ $(caption) == "0" ]]' 10
# The last move may still be sliding into place.
shows_house() {
    [[ -z "$(comm -3 <(occupied_squares | sort) <(printf '%s\n' e8 f8 g8 h8 f7 g7 h7 g6 h6 h5 | sort))" ]]
}
wait_until shows_house 5 || { echo "the board does not show the house after 14 best moves" >&2; exit 1; }
echo "caption after fourteen best moves: $(caption)"
for _ in $(seq 14); do key ctrl+z; done
wait_until '[[ $(caption) == "14" ]]' 10
echo "caption after taking them back: $(caption)"

# Training from the start position: every best move made by pressing the
# piece, then its square (a chain by the square it ends on).
key ctrl+t
wait_until '[[ $(caption) == "Тренировка: 14 ходов до дома" ]]' 10
mapfile -t line < <("$cli" solve "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6" --data "$work")
((${#line[@]} == 14)) || { echo "solve gave ${#line[@]} moves, not 14" >&2; exit 1; }
for ((n = 1; n <= 14; n++)); do
    path=${line[n - 1]%% *}
    press "${path%%-*}"
    press "${path##*-}"
    # Each move is graded before the next is made; the last one ends the
    # training with the summary.
    ((n == 14)) || wait_until "[[ \$(caption) == *' $n: '* ]]" 10
done
summary_box=$(timeout 10 xdotool search --sync --name '^Лесенка$' | head -n 1)
# The box's text is selectable: a press on it, Ctrl+A and Ctrl+C copy it.
eval "$(xdotool getwindowgeometry --shell "$summary_box" | grep -E '^(WIDTH|HEIGHT)=' | sed 's/^/box_/')"
printf '' | xclip -selection clipboard -i 2>/dev/null
xdotool mousemove --window "$summary_box" $((box_WIDTH * 3 / 5)) 20 click 1
xdotool windowfocus --sync "$summary_box"
xdotool key ctrl+a ctrl+c
wait_until '[[ -n "$(xclip -selection clipboard -o 2>/dev/null)" ]]' 10
summary=$(xclip -selection clipboard -o)
echo "the training's summary: ${summary//$'\n'/ }"
[[ $summary == *"Лучших ходов: 14 из 14."* ]] || { echo "the summary does not say 14 of 14 best moves" >&2; exit 1; }
xdotool key Return
wait_until '! xdotool search --name "^Лесенка$" >/dev/null' 10
[[ $(caption) == "0" ]] || { echo "the house's own analysis is not shown after the training: $(caption)" >&2; exit 1; }

# The window is still running and answers.
kill -0 "$program_pid"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

# Sharp at twice the pixels: the program again, on the table just built.
QT_SCALE_FACTOR=2 "$program" "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6" >"$work/program.log" 2>&1 </dev/null &
program_pid=$!
# The table loads in well under a second: the window may show the position
# before it is even found.
window=$(timeout 60 xdotool search --sync --name '^14$' | head -n 1)
scale_percent=200
# A window found by its caption may not be drawn at its final size yet.
sleep 2
find_client_top
import -window "$window" "$work/scaled.png"
# The place remembered at 100 % would put the doubled window partly off the
# screen; it must open wholly on it, or its picture comes back cut.
window_width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
picture_width=$(identify -format '%w' "$work/scaled.png")
[[ "$picture_width" == "$window_width" ]] ||
    { echo "the window's picture is $picture_width pixels wide, the window $window_width: it is partly off the screen" >&2; exit 1; }
# The row of pixels through the middle of the disc on c3, from the square's
# left edge to the disc's middle: light square, outline, piece, the white of
# the number on it and nothing else.
read -r x y < <(square_point c3)
colours=$(convert "$work/scaled.png" -crop "$(scaled 20)x1+$((x - $(scaled 20)))+$y" -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')
echo "colours across the edge of the disc on c3 at QT_SCALE_FACTOR=2: $colours"
for colour in $colours; do
    case $colour in
        "#C0C0C0" | "#808060" | "#804000" | "#FFFFFF") ;;
        *) echo "a colour between the piece and its square at twice the pixels: $colour" >&2; exit 1 ;;
    esac
done
[[ $colours == *"#804000"* && $colours == *"#C0C0C0"* ]] ||
    { echo "the row does not cross the disc's edge" >&2; exit 1; }
echo "4 passed, 0 failed"
