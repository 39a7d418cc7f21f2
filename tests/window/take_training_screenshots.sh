#!/usr/bin/env bash
# Takes the pictures of the record, the training and the distances chart for
# the documentation, under Xvfb (with openbox, when installed, for the
# frames):
#   screenshot-record.png    the window beside its record panel, after a
#                            pasted line of six moves, one of which costs one
#   screenshot-training.png  the summary of a training from the start
#                            position with that costly move in it
#   screenshot-chart.png     the distances chart, on the logarithmic scale,
#                            the start position's distance coloured
# Usage: take_training_screenshots.sh STAIRCASE_PROGRAM STAIRCASE_CLI TABLE_DIRECTORY OUTPUT_DIRECTORY
set -euo pipefail

program=$(realpath "$1")
cli=$(realpath "$2")
table="$(realpath "$3")/ГальмаДиагональ.dat"
output=$(realpath -m "$4")
[[ -f "$table" ]] || { echo "no table at $table" >&2; exit 1; }
mkdir -p "$output"

screen_size=1280x1024
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
open_picture_session
frame=()
[[ -n "${manager_pid:-}" ]] && frame=(-frame)

start="c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"
# The record panel is shown from the start, as a user who opened it once
# finds it.
mkdir -p "$work/config/staircase"
printf '[record]\nshown=true\n' >"$work/config/staircase/staircase.conf"
ln -s "$table" "$work/ГальмаДиагональ.dat"
cd "$work"
"$program" "$start" >"$work/program.log" 2>&1 </dev/null &
program_pid=$!
window=$(timeout 30 xdotool search --sync --name '^14$' | head -n 1)
sleep 1
find_client_top
panel=$(timeout 10 xdotool search --sync --name '^Запись ходов$' | head -n 1)

# A picture of one window, with its frame when there is a window manager.
shoot() { import "${frame[@]}" -window "$1" "$2"; }
# Pictures side by side, top-aligned, with a gap between them.
side_by_side() {
    local out=$1
    shift
    convert "$1" \( -size 8x8 xc:white \) "$2" -background white -gravity north +append -strip "$out"
}

# The record: the start position and six moves pasted, the third costing one.
printf '%s\n' "$start" e3-f4 d4-e5 d3-d4 c5-e3-g5 e4-g4-g6 g5-h5 | xclip -selection clipboard -i 2>/dev/null
key ctrl+v
wait_until '[[ $(caption) == "9" ]]' 10
xdotool mousemove 0 0
sleep 0.5
shoot "$window" "$work/window.png"
shoot "$panel" "$work/panel.png"
side_by_side "$output/screenshot-record.png" "$work/window.png" "$work/panel.png"

# The training from the start position: the same three first moves, then a
# shortest way home; the summary names the move that cost one.
printf '%s' "$start" | xclip -selection clipboard -i 2>/dev/null
key ctrl+v
wait_until '[[ $(caption) == "14" ]]' 10
key ctrl+t
wait_until '[[ $(caption) == Тренировка:* ]]' 10
mapfile -t rest < <("$cli" solve "c3 f3 c4 d4 e4 f4 c5 d5 e5 c6" --data "$work" | cut -d' ' -f1)
for path in e3-f4 d4-e5 d3-d4 "${rest[@]}"; do
    press "${path%%-*}"
    press "${path##*-}"
    sleep 0.2
done
box=$(timeout 10 xdotool search --sync --name '^Лесенка$' | head -n 1)
# The box opens over the window; beside it both are seen whole.
xdotool windowmove --sync "$box" 600 100
sleep 0.5
shoot "$window" "$work/house.png"
shoot "$box" "$work/summary.png"
side_by_side "$output/screenshot-training.png" "$work/house.png" "$work/summary.png"
xdotool windowfocus --sync "$box"
xdotool key Return
# The offer to show the best line from the first mistake, a box of the same
# title once the summary is gone: No.
wait_until '[[ $(xdotool search --name "^Лесенка$" | grep -vx "$box" | head -n 1) ]]' 10
question=$(xdotool search --name '^Лесенка$' | grep -vx "$box" | head -n 1)
xdotool windowfocus --sync "$question"
xdotool key Escape

# The chart of the start position: База (Down opens it on its first item,
# Up goes round to the last).
printf '%s' "$start" | xclip -selection clipboard -i 2>/dev/null
key ctrl+v
wait_until '[[ $(caption) == "14" ]]' 10
key alt
xdotool key Right Right Right Right Down Up Return
chart=$(timeout 10 xdotool search --sync --name '^Позиции по расстояниям$' | head -n 1)
sleep 3
eval "$(xdotool getwindowgeometry --shell "$chart" | grep -E '^(WIDTH|HEIGHT)=' | sed 's/^/chart_/')"
# The logarithmic scale's box, at the dialog's lower left.
xdotool mousemove --window "$chart" 20 $((chart_HEIGHT - 20)) click 1
xdotool mousemove 0 0
sleep 1
shoot "$chart" "$output/screenshot-chart.png"
mogrify -strip "$output/screenshot-chart.png"
ls -l "$output"/screenshot-{record,training,chart}.png
