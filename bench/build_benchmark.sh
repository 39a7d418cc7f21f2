#!/bin/sh
# Times the real build and the literal build loop, and prints both with their
# ratio.
#
#   bench/build_benchmark.sh [BUILD_DIR] [THREADS]
#
# BUILD_DIR is a configured and built CMake build directory (default: build);
# it must hold src/cli/staircase-cli and bench/literal_build_sample. THREADS is
# passed to --threads (default: one per core). The table is built into a
# temporary directory, which is removed afterwards. Wall time and peak
# resident memory come from /usr/bin/time -v; the literal loop is measured on
# a fixed sample of expansions and scaled to the whole build.
set -eu

build_dir=${1:-build}
threads=${2:-}
cli=$build_dir/src/cli/staircase-cli
literal=$build_dir/bench/literal_build_sample
for tool in "$cli" "$literal" /usr/bin/time; do
    if [ ! -x "$tool" ]; then
        echo "build_benchmark: $tool is missing (build the project first)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
set -- build --data "$work" --force
if [ -n "$threads" ]; then set -- "$@" --threads "$threads"; fi
/usr/bin/time -v "$cli" "$@" > "$work/statistics.txt" 2> "$work/time.txt"
wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
cpu=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' "$work/time.txt")
rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
echo "staircase-cli build: $wall s wall, $cpu s CPU, peak resident $((rss / 1024)) MB"
tail -n 1 "$work/statistics.txt"

"$literal" | tee "$work/literal.txt"
literal_seconds=$(sed -n 's/.*extrapolated to the whole build: \([0-9.]*\) s.*/\1/p' "$work/literal.txt")
# The literal loop's figure is single-threaded processor time, what it takes
# on an idle core. The first ratio compares it with the build's wall time;
# on a busy machine that wall time also counts the time others held the
# cores, and the second ratio, of processor times, shows the work saved.
awk -v l="$literal_seconds" -v b="$wall" -v c="$cpu" 'BEGIN {
    printf "ratio literal / build wall time: %.0f x\n", l / b
    printf "ratio literal / build processor time: %.0f x\n", l / c
}'
