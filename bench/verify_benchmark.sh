#!/usr/bin/env bash
# Times the whole check of a table (staircase-cli verify) against a build of
# the table on the same machine, in one run that alternates them (verify,
# build, verify, build, ...), and prints each pair and the medians, with the
# ratio of the two pair by pair: the check is meant to take at most 1.2 times
# a build.
#
#   bench/verify_benchmark.sh [BUILD_DIR] [TABLE_DIR] [--rounds N]
#
# BUILD_DIR is a configured and built CMake build directory (default: build)
# holding src/cli/staircase-cli. TABLE_DIR holds the table that verify reads
# (default: a table this script builds first into its work folder). Every
# build writes into the work folder, removed afterwards. Wall and processor
# seconds and peak resident memory come from /usr/bin/time -v; the medians
# are over the rounds (default 3).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_script_common.sh"

build_dir=build
table_dir=
rounds=3
positional=0
while [[ $# -gt 0 ]]; do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        *)
            positional=$((positional + 1))
            if [[ $positional -eq 1 ]]; then build_dir=$1; else table_dir=$1; fi
            shift ;;
    esac
done
use_cli_of "$build_dir"
[[ -x /usr/bin/time ]] || { echo "verify_benchmark: /usr/bin/time is missing" >&2; exit 2; }
make_work_folder verify-benchmark

mkdir -p "$work/built"
if [[ -z "$table_dir" ]]; then
    table_dir=$work/table
    mkdir -p "$table_dir"
    "$cli" build --data "$table_dir" > /dev/null
fi
# The check must find the table sound, or its time says nothing.
"$cli" verify --data "$table_dir" --sample 1000 > /dev/null

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for (( round = 1; round <= rounds; ++round )); do
    timed_run "$work/verify.txt" "$cli" verify --data "$table_dir" ||
        { echo "verify_benchmark: verify did not find the table sound" >&2; exit 1; }
    echo "round $round  verify: $wall s wall, $cpu s CPU, peak resident $peak_mb MB"
    verify_wall=$wall verify_cpu=$cpu
    timed_run "$work/build.txt" "$cli" build --data "$work/built" --force
    echo "round $round  build:  $wall s wall, $cpu s CPU, peak resident $peak_mb MB"
    # The ratio of a pair, taken while the machine's speed was the same for both.
    awk -v vw="$verify_wall" -v vc="$verify_cpu" -v bw="$wall" -v bc="$cpu" \
        'BEGIN { printf "%s %s\n", vw / bw, vc / bc }' >> "$work/ratio.txt"
done

echo "medians of $rounds rounds (load average now $(cut -d' ' -f1-3 /proc/loadavg)):"
for kind in verify build; do
    awk -v k="$kind" -v w="$(median "$work/$kind.txt" 1)" -v c="$(median "$work/$kind.txt" 2)" \
        -v p="$(median "$work/$kind.txt" 3)" \
        'BEGIN { printf "  %-7s %7.2f s wall %7.2f s CPU %5d MB peak\n", k, w, c, p }'
done
awk -v w="$(median "$work/ratio.txt" 1)" -v c="$(median "$work/ratio.txt" 2)" \
    'BEGIN { printf "verify / build, pair by pair: wall %.2f x, CPU %.2f x\n", w, c }'
