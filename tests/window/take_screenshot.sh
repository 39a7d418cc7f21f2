#!/usr/bin/env bash
# Takes a picture of the real window analysing a position, under Xvfb, for
# the documentation. With a window manager installed (openbox) the frame and
# caption are in the picture; without one, the window's inside only.
# Without POSITION the squares of the start position are pressed one by one;
# with it the position is pasted. With ROW that row of the move list is
# clicked, so that its move is marked on the board. SHOT_LANGUAGE=en takes
# the English interface, SHOT_ZOOM=150 or 200 that zoom (set with Ctrl+=).
# Usage: take_screenshot.sh STAIRCASE_PROGRAM TABLE_DIRECTORY OUTPUT_PNG [POSITION [ROW]]
set -euo pipefail

program=$(realpath "$1")
table="$(realpath "$2")/ГальмаДиагональ.dat"
output=$(realpath -m "$3")
position=${4:-}
row=${5:-}
[[ -f "$table" ]] || { echo "no table at $table" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
open_picture_session
ln -s "$table" "$work/ГальмаДиагональ.dat"
cd "$work"
"$program" --language "${SHOT_LANGUAGE:-ru}" >"$work/program.log" 2>&1 </dev/null &
program_pid=$!

window=$(timeout 30 xdotool search --sync --name '^:\)$' | head -n 1)
for zoom in 150 200; do
    if ((zoom <= ${SHOT_ZOOM:-100})); then key ctrl+equal; fi
done
scale_percent=${SHOT_ZOOM:-100}
sleep 0.5
find_client_top
wait_until 'press c3; sleep 0.3; [[ $(caption) != ":)" ]]' 30
if [[ -z "$position" ]]; then
    # c3 is on the board now; nine more make the corner opposite the house.
    for square in d3 e3 f3 c4 d4 e4 c5 d5 c6; do press "$square"; done
else
    printf '%s' "$position" | xclip -selection clipboard -i 2>/dev/null
    key ctrl+v
fi
wait_until '[[ $(caption) =~ ^[0-9]+$ ]]' 10
if [[ -n "$row" ]]; then
    # The grid's rows are 16 pixels high from 8 + 1 pixels below the menu bar.
    xdotool mousemove --window "$window" "$(scaled 300)" $((client_top + $(scaled $((9 + 16 * row + 8))))) click 1
fi
sleep 0.5
xdotool mousemove 0 0
if [[ -n "${manager_pid:-}" ]]; then
    import -frame -window "$window" "$output"
else
    import -window "$window" "$output"
fi
echo "caption: $(caption); picture: $output"
