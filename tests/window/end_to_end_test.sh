#!/usr/bin/env bash
# The real program under Xvfb in an empty directory: it asks whether to build
# the table, the test answers Yes with the Return key, waits for the build and
# the load, clears the board, presses the ten house squares and expects the
# caption "0" (and the piece-count message after each of the first nine).
# Usage: end_to_end_test.sh STAIRCASE_PROGRAM
set -euo pipefail

program=$(realpath "$1")
for tool in Xvfb xdotool import convert; do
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

# The window is still running and answers.
kill -0 "$program_pid"
echo "1 passed, 0 failed"
