#!/usr/bin/env bash
# Times the real build side by side with its variants, and the one-thread
# baseline build, and prints the medians and their ratios.
#
#   bench/build_benchmark.sh [BUILD_DIR] [THREADS] [--rounds N] [--against CLI]
#
# BUILD_DIR is a configured and built CMake build directory (default: build);
# it must hold src/cli/staircase-cli and bench/baseline_build_sample. THREADS is
# passed to --threads (default: one per core). The variants timed are:
#   build     the build as it is, with the best successor finders;
#   portable  the same build with the portable finders
#             (STAIRCASE_SUCCESSORS=portable), as on a processor without AVX-512;
#   previous  with --against CLI: another staircase-cli, e.g. one built from the
#             commit before the current search, to compare the two algorithms.
# Each of N rounds (default 4) runs every variant once, in turn, so that all of
# them meet the same load on a shared machine; the medians over the rounds are
# compared. Every build writes into a temporary directory, removed afterwards,
# and every table must come out byte for byte the same. Wall time and peak
# resident memory come from /usr/bin/time -v; the baseline build is measured on
# a fixed sample of expansions and scaled to the whole build.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/build_script_common.sh"

build_dir=build
threads=
rounds=4
against=
positional=0
while [ $# -gt 0 ]; do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        --against) against=$2; shift 2 ;;
        *)
            positional=$((positional + 1))
            if [ $positional -eq 1 ]; then build_dir=$1; else threads=$1; fi
            shift ;;
    esac
done
use_cli_of "$build_dir"
baseline=$build_dir/bench/baseline_build_sample
for tool in "$baseline" /usr/bin/time ${against:+"$against"}; do
    if [ ! -x "$tool" ]; then
        echo "build_benchmark: $tool is missing (build the project first)" >&2
        exit 2
    fi
done

make_work_folder build-benchmark

variants="build portable"
if [ -n "$against" ]; then variants="$variants previous"; fi

# Runs one variant once and appends "wall cpu peak_mb" to its results.
run() {
    variant=$1
    tool=$cli
    portable=
    case $variant in
        portable) portable=portable ;;
        previous) tool=$against ;;
    esac
    mkdir -p "$work/table"
    set -- build --data "$work/table" --force
    if [ -n "$threads" ]; then set -- "$@" --threads "$threads"; fi
    timed_run "$work/$variant.txt" env STAIRCASE_SUCCESSORS=$portable "$tool" "$@"
    sum=$(sha256sum "$work"/table/*.dat | cut -d' ' -f1)
    rm -rf "$work/table"
    if [ -z "${first_sum:-}" ]; then
        first_sum=$sum
        tail -n 1 "$work/output.txt"
    elif [ "$sum" != "$first_sum" ]; then
        echo "build_benchmark: the $variant build wrote a different table" >&2
        exit 1
    fi
    echo "round $round  $variant: $wall s wall, $cpu s CPU, peak resident $peak_mb MB"
}

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
round=1
while [ $round -le "$rounds" ]; do
    for variant in $variants; do run "$variant"; done
    round=$((round + 1))
done

echo "medians of $rounds rounds (load average now $(cut -d' ' -f1-3 /proc/loadavg)):"
build_wall=$(median "$work/build.txt" 1)
build_cpu=$(median "$work/build.txt" 2)
for variant in $variants; do
    wall=$(median "$work/$variant.txt" 1)
    cpu=$(median "$work/$variant.txt" 2)
    rss=$(median "$work/$variant.txt" 3)
    awk -v v="$variant" -v w="$wall" -v c="$cpu" -v r="$rss" -v bw="$build_wall" -v bc="$build_cpu" 'BEGIN {
        printf "  %-9s %7.2f s wall %7.2f s CPU %4d MB   wall %.2f x build, CPU %.2f x build\n", v, w, c, r, w / bw, c / bc
    }'
done

"$baseline" | tee "$work/baseline.txt"
baseline_seconds=$(sed -n 's/.*extrapolated to the whole build: \([0-9.]*\) s.*/\1/p' "$work/baseline.txt")
# The baseline's figure is single-threaded processor time, what it takes
# on an idle core. The first ratio compares it with the build's wall time;
# on a busy machine that wall time also counts the time others held the
# cores, and the second ratio, of processor times, shows the work saved.
awk -v l="$baseline_seconds" -v b="$build_wall" -v c="$build_cpu" 'BEGIN {
    printf "ratio baseline / build wall time: %.0f x\n", l / b
    printf "ratio baseline / build processor time: %.0f x\n", l / c
}'
