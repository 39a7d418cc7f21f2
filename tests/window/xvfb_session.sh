# Shell helpers for driving the real window on a private Xvfb display;
# sourced by the end-to-end test and the screenshot script.

# Starts Xvfb on a free display and exports DISPLAY; the program's settings
# are kept in $work, never in the user's. Needs $work (a scratch directory)
# to be set.
start_display() {
    export XDG_CONFIG_HOME="$work/config"
    Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local waited=0
    until [[ -s "$work/display" ]]; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 100)) || { echo "Xvfb did not start" >&2; return 1; }
    done
    export DISPLAY=":$(cat "$work/display")"
}

# The start of a test on the display: skipped (status 77) unless every tool
# named is installed; then a scratch directory in $work and the display,
# both removed at exit.
open_test_session() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
    work=$(mktemp -d)
    trap 'stop_display; rm -rf "$work"' EXIT
    start_display
}

# A session for pictures of the real window: the display, and openbox when
# it is installed, so that the pictures have the windows' frames and
# captions; all removed at exit with $work.
open_picture_session() {
    work=$(mktemp -d)
    trap 'stop_display; rm -rf "$work"' EXIT
    start_display
    if command -v openbox >/dev/null; then
        openbox >"$work/openbox.log" 2>&1 &
        manager_pid=$!
        sleep 1
    fi
}

stop_display() {
    if [[ -n "${program_pid:-}" ]]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
    if [[ -n "${manager_pid:-}" ]]; then kill "$manager_pid" 2>/dev/null || true; wait "$manager_pid" 2>/dev/null || true; fi
    if [[ -n "${xvfb_pid:-}" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}

# Waits up to $2 seconds until the command $1 succeeds.
wait_until() {
    local condition=$1 limit=$2 start=$SECONDS
    until eval "$condition"; do
        ((SECONDS - start < limit)) || { echo "timed out waiting for: $condition" >&2; return 1; }
        sleep 0.2
    done
}

caption() { xdotool getwindowname "$window"; }

# The window's scale in per cent: its zoom times the screen's scale factor
# (QT_SCALE_FACTOR); the board's coordinates below are those of 100 %.
scale_percent=${scale_percent:-100}
scaled() { echo $(($1 * scale_percent / 100)); }

# The height of the window's menu bar: the window is the 285 pixels high
# area of the board and the grid (at 100 %) with the menu bar on top. Call
# it once the window is found, and again after a change of the scale;
# square_point uses it.
find_client_top() {
    local height
    height=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p')
    client_top=$((height - $(scaled 285)))
}

# The press point of a square, e.g. "c3": its centre in window pixels.
square_point() {
    local file=$(($(printf '%d' "'${1:0:1}") - 99)) rank=${1:1:1}
    echo "$(scaled $((10 + 40 * file + 20))) $((${client_top:-0} + $(scaled $((10 + 40 * (8 - rank) + 20)))))"
}

# Gives the window the keyboard focus and types keys (xdotool's names:
# space, ctrl+z, F5) into it.
key() {
    xdotool windowfocus --sync "$window"
    xdotool key "$@"
}

press() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(square_point "$1") click 1
}

# The squares that hold a piece, read from the window's pixels: a disc is
# brown 13 pixels (at 100 %) inside its square's left edge.
occupied_squares() {
    import -window "$window" "$work/board.png"
    local file rank x y
    for rank in 8 7 6 5 4 3; do
        for file in c d e f g h; do
            read -r x y < <(square_point "$file$rank")
            if [[ $(convert "$work/board.png" -format "%[pixel:p{$((x - $(scaled 12))),$y}]" info:) == "srgb(128,64,0)" ]]; then
                echo "$file$rank"
            fi
        done
    done
}
