#!/usr/bin/env bash
# The real program under Xvfb in an empty directory: it asks whether to build
# the table, the test answers Yes with the Return key, waits for the build and
# the load, clears the board, presses the ten house squares and expects the
# caption "0" (and the piece-count message after each of the first nine).
# Then it pastes the start position from the clipboard (caption "14"), plays
# the best move with Space fourteen times (caption "0") and takes the moves
# back with Ctrl+Z (caption "14" again).
# Usage: end_to_end_test.sh STAIRCASE_PROGRAM
set -euo pipefail

program=$(realpath "$1")
for tool in Xvfb xdotool xclip import convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
trap 'stop_display; rm -rf "$work"' EXIT
start_display

cd "$work"
"$program" >"$work/program.log" 2>&1 </dev/null &
program_pid=$!

window=$(timeout 30 xdotool search --sync --name '^:\)$' | head -n 1)
find_client_top
question=$(timeout 30 xdotool search --sync --name '^Confirm$' | head -n 1)
xdotool windowfocus --sync "$question"
xdotool key Return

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
[[ -z "$(comm -3 <(occupied_squares | sort) <(printf '%s\n' e8 f8 g8 h8 f7 g7 h7 g6 h6 h5 | sort))" ]] ||
    { echo "the board does not show the house after 14 best moves" >&2; exit 1; }
echo "caption after fourteen best moves: $(caption)"
for _ in $(seq 14); do key ctrl+z; done
wait_until '[[ $(caption) == "14" ]]' 10
echo "caption after taking them back: $(caption)"

# The window is still running and answers.
kill -0 "$program_pid"
echo "2 passed, 0 failed"
