#!/usr/bin/env bash
# Times this build side by side with another one (e.g. built from an earlier
# commit in a git worktree) on the three things a user waits for, and prints
# the ratios:
#   load    staircase-cli analyse of one position (almost all of it the
#           table's load) against cat of the table to /dev/null, and the
#           load with the portable kernels (STAIRCASE_LOAD=portable);
#   batch   analyse - (text and JSON Lines) and solve - on COUNT positions
#           at distance 10, positions per second after the load (the
#           one-position time subtracted), with the outputs compared;
#   window  staircase POSITION under Xvfb: launch to the caption showing
#           the position's distance.
# Runs alternate between the two builds so that a busy machine disturbs
# both alike; medians are printed, by wall time and by processor time
# (user + system), which other programs on a busy machine disturb less.
#
#   bench/speed_against.sh BUILD_DIR OTHER_BUILD_DIR DATA_DIR [COUNT] [RUNS] [WINDOW_RUNS]
#
# Each build directory holds src/cli/staircase-cli and src/window/staircase.
# COUNT defaults to 100000, RUNS to 5, WINDOW_RUNS to 6; a WINDOW_RUNS of 0
# leaves the window out.
set -euo pipefail

new_dir=$(realpath "$1")
old_dir=$(realpath "$2")
data_dir=$(realpath "$3")
count=${4:-100000}
runs=${5:-5}
window_runs=${6:-6}
table="$data_dir/ГальмаДиагональ.dat"
[[ -f "$table" ]] || { echo "speed_against: no table at $table" >&2; exit 2; }
for dir in "$new_dir" "$old_dir"; do
    [[ -x "$dir/src/cli/staircase-cli" ]] || { echo "speed_against: no $dir/src/cli/staircase-cli" >&2; exit 2; }
done
new_cli=$new_dir/src/cli/staircase-cli
old_cli=$old_dir/src/cli/staircase-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Runs a command line (a shell string) once; prints "wall cpu" in seconds,
# to the millisecond (bash's own timing; /usr/bin/time gives hundredths).
timed() {
    local TIMEFORMAT='%3R %3U %3S'
    { time bash -c "$1" > /dev/null 2>&1; } 2> "$work/time"
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Times each of the named command lines RUNS times, in turn; NAME.wall and
# NAME.cpu then hold one figure a line.
alternate() {
    local names=("$@") run name
    for name in "${names[@]}"; do : > "$work/$name.wall"; : > "$work/$name.cpu"; done
    for ((run = 0; run < runs; run++)); do
        for name in "${names[@]}"; do
            read -r wall cpu < <(timed "${commands[$name]}")
            echo "$wall" >> "$work/$name.wall"
            echo "$cpu" >> "$work/$name.cpu"
        done
    done
}
figure() { median < "$work/$1.$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "this build: $new_dir; the other: $old_dir"

"$new_cli" random --distance 10 --count "$count" --seed 21 --data "$data_dir" > "$work/positions.txt"
position=$(head -n 1 "$work/positions.txt")
declare -A commands=(
    [cat]="cat '$table'"
    [new_one]="'$new_cli' analyse '$position' --data '$data_dir'"
    [portable_one]="STAIRCASE_LOAD=portable '$new_cli' analyse '$position' --data '$data_dir'"
    [old_one]="'$old_cli' analyse '$position' --data '$data_dir'"
)

echo
echo "load: analyse of one position against cat of the table (medians of $runs)"
alternate cat new_one portable_one old_one
printf '  %-22s %8s %8s\n' "" "wall s" "cpu s"
for name in cat new_one portable_one old_one; do
    printf '  %-22s %8s %8s\n' "$name" "$(figure "$name" wall)" "$(figure "$name" cpu)"
done
echo "  this build / cat:        wall $(ratio "$(figure new_one wall)" "$(figure cat wall)")  cpu $(ratio "$(figure new_one cpu)" "$(figure cat cpu)")"
echo "  portable / vector:       wall $(ratio "$(figure portable_one wall)" "$(figure new_one wall)")  cpu $(ratio "$(figure portable_one cpu)" "$(figure new_one cpu)")"
echo "  other build / cat:       wall $(ratio "$(figure old_one wall)" "$(figure cat wall)")  cpu $(ratio "$(figure old_one cpu)" "$(figure cat cpu)")"
peak=$( { /usr/bin/time -f '%M' bash -c "${commands[new_one]}" > /dev/null; } 2>&1 | tail -n 1)
echo "  this build's peak resident memory: $((peak / 1024)) MB"

echo
echo "batch: $count positions at distance 10, positions per second after the load (medians of $runs)"
for form in "analyse -" "analyse - --json" "solve -"; do
    for build in new old; do
        cli=$new_cli
        [[ $build == old ]] && cli=$old_cli
        commands[${build}_many]="'$cli' $form --data '$data_dir' < '$work/positions.txt'"
        "$cli" $form --data "$data_dir" < "$work/positions.txt" > "$work/$build.out"
    done
    same="the same output"
    cmp -s "$work/new.out" "$work/old.out" || same="OUTPUTS DIFFER"
    alternate new_one new_many old_one old_many
    rates=()
    for build in new old; do
        for kind in wall cpu; do
            rates+=("$(awk -v n="$count" -v all="$(figure ${build}_many $kind)" -v one="$(figure ${build}_one $kind)" \
                'BEGIN { printf "%.0f", (all > one ? n / (all - one) : 0) }')")
        done
    done
    printf '  %-17s this build %8s/s wall %8s/s cpu; other %8s/s wall %8s/s cpu; ratio wall %s cpu %s (%s)\n' \
        "$form" "${rates[0]}" "${rates[1]}" "${rates[2]}" "${rates[3]}" \
        "$(ratio "${rates[0]}" "${rates[2]}")" "$(ratio "${rates[1]}" "${rates[3]}")" "$same"
done

if ((window_runs == 0)); then exit 0; fi
echo
echo "window: launch to the caption showing the distance of '$position' (Xvfb, medians of $window_runs)"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
trap 'stop_display; rm -rf "$work"' EXIT
start_display
mkdir "$work/folder"
ln -s "$table" "$work/folder/ГальмаДиагональ.dat"
distance=$("$new_cli" analyse "$position" --data "$data_dir" | head -n 1)

# One launch; prints the milliseconds until the caption is the distance.
launch() {
    local program=$1 start end pid window=
    start=$(date +%s%N)
    (cd "$work/folder" && exec "$program" "$position" > "$work/program.log" 2>&1 < /dev/null) &
    pid=$!
    until window=$(xdotool search --name "^$distance\$" 2>/dev/null | head -n 1) && [[ -n $window ]]; do
        if ! kill -0 "$pid" 2>/dev/null || (($(date +%s%N) - start > 60000000000)); then
            echo "speed_against: $program did not show the distance" >&2
            cat "$work/program.log" >&2
            exit 1
        fi
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}
: > "$work/new.window"
: > "$work/old.window"
for ((run = 0; run < window_runs; run++)); do
    launch "$new_dir/src/window/staircase" >> "$work/new.window"
    launch "$old_dir/src/window/staircase" >> "$work/old.window"
done
new_ms=$(median < "$work/new.window")
old_ms=$(median < "$work/old.window")
echo "  this build: $(tr '\n' ' ' < "$work/new.window")ms, median $new_ms ms"
echo "  the other:  $(tr '\n' ' ' < "$work/old.window")ms, median $old_ms ms"
echo "  ratio: $(ratio "$new_ms" "$old_ms")"
