#!/bin/sh
# Times staircase-cli on many positions with one table load: analyse - (text
# and JSON Lines) on COUNT random positions, against the same command on one
# position, whose time is the load alone. Prints the load time, the positions
# analysed per second once the table is loaded, and the peak resident memory.
#
#   bench/cli_batch.sh [BUILD_DIR] [DATA_DIR] [COUNT] [RUNS]
#
# BUILD_DIR holds src/cli/staircase-cli (default: build); DATA_DIR holds the
# table (default: BUILD_DIR/full-table, which the slow tests build); COUNT
# positions (default 100000) are drawn uniformly from all indices with a fixed
# random source, so every run sees the same ones. Each measurement is repeated
# RUNS times (default 3), one-position and many-position runs alternating, and
# the medians are printed: the machine is shared, single timings are noisy.
# The rate is given by wall time and by processor time (user + system), which
# other programs on a busy machine disturb much less.
set -eu

build_dir=${1:-build}
data_dir=${2:-$build_dir/full-table}
count=${3:-100000}
runs=${4:-3}
cli=$build_dir/src/cli/staircase-cli
for tool in "$cli" /usr/bin/time shuf; do
    if [ ! -x "$tool" ] && ! command -v "$tool" > /dev/null; then
        echo "cli_batch: $tool is missing (build the project first)" >&2
        exit 2
    fi
done
if [ ! -f "$data_dir/ГальмаДиагональ.dat" ]; then
    echo "cli_batch: no table in $data_dir (staircase-cli build --data $data_dir makes one)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The same pseudo-random indices every time: shuf reads its randomness from a
# file of fixed bytes.
head -c 1000000 /dev/zero | tr '\0' 'x' > "$work/source"
shuf -i 0-254186854 -n "$count" --random-source="$work/source" | "$cli" position - > "$work/positions.txt"
head -n 1 "$work/positions.txt" > "$work/one.txt"

# Runs one measurement; prints "wall-seconds peak-kilobytes cpu-seconds".
measure() {
    input=$1
    shift
    /usr/bin/time -f '%e %M %U %S' -o "$work/time.txt" "$cli" analyse - --data "$data_dir" "$@" < "$input" > /dev/null
    awk '{ print $1, $2, $3 + $4 }' "$work/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for form in text json; do
    flag=
    if [ "$form" = json ]; then flag=--json; fi
    : > "$work/one-$form"
    : > "$work/many-$form"
    run=0
    while [ "$run" -lt "$runs" ]; do
        measure "$work/one.txt" $flag >> "$work/one-$form"
        measure "$work/positions.txt" $flag >> "$work/many-$form"
        run=$((run + 1))
    done
    load=$(cut -d' ' -f1 "$work/one-$form" | median)
    total=$(cut -d' ' -f1 "$work/many-$form" | median)
    rss=$(cut -d' ' -f2 "$work/many-$form" | median)
    loadCpu=$(cut -d' ' -f3 "$work/one-$form" | median)
    totalCpu=$(cut -d' ' -f3 "$work/many-$form" | median)
    awk -v n="$count" -v form="$form" -v load="$load" -v total="$total" -v rss="$rss" \
        -v loadCpu="$loadCpu" -v totalCpu="$totalCpu" 'BEGIN {
        rate = total > load ? n / (total - load) : 0
        cpuRate = totalCpu > loadCpu ? n / (totalCpu - loadCpu) : 0
        printf "analyse - (%s): %d positions in %.2f s wall (load alone %.2f s): %.0f positions/s after the load;", form, n, total, load, rate
        printf " by processor time %.0f positions/s; peak resident %d MB\n", cpuRate, rss / 1024
    }'
done
