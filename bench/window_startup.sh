#!/usr/bin/env bash
# Times the real program from launch to a ready window with the table
# loaded, under Xvfb: the first press on the board that the window answers
# marks readiness (presses are ignored until the table is in). Prints the
# time of each run and the median.
# Usage: window_startup.sh STAIRCASE_PROGRAM TABLE_DIRECTORY [RUNS]
set -euo pipefail

program=$(realpath "$1")
table="$(realpath "$2")/ГальмаДиагональ.dat"
runs=${3:-5}
[[ -f "$table" ]] || { echo "no table at $table" >&2; exit 1; }

work=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
trap 'stop_display; rm -rf "$work"' EXIT
start_display
ln -s "$table" "$work/ГальмаДиагональ.dat"
cd "$work"

# Gives up when the program has ended or a run takes more than a minute.
still_running() {
    if ! kill -0 "$program_pid" 2>/dev/null || (($(date +%s%N) - start > 60000000000)); then
        echo "run $run failed; the program said:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
}

times=()
for ((run = 1; run <= runs; run++)); do
    start=$(date +%s%N)
    "$program" >"$work/program.log" 2>&1 </dev/null &
    program_pid=$!
    window=
    until window=$(xdotool search --name '^:\)$' 2>/dev/null | head -n 1) && [[ -n "$window" ]]; do
        still_running
        sleep 0.005
    done
    shown=$(date +%s%N)
    until xdotool mousemove --window "$window" 30 230 click 1 && sleep 0.005 && [[ $(caption) != ":)" ]]; do
        still_running
        sleep 0.005
    done
    end=$(date +%s%N)
    # User and system time of all the program's threads so far, in clock
    # ticks: what the start-up costs apart from waiting for a busy machine.
    read -r -a stat <"/proc/$program_pid/stat"
    cpu=$(((stat[13] + stat[14]) * 1000 / $(getconf CLK_TCK)))
    times+=($(((end - start) / 1000000)))
    echo "run $run: window on the screen after $(((shown - start) / 1000000)) ms, ready after $(((end - start) / 1000000)) ms, CPU time used $cpu ms"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median launch to ready: ${sorted[$((runs / 2))]} ms"
