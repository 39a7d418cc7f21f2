#!/bin/sh
# Times the whole check of a table (staircase-cli verify) against a build of
# the table on the same machine, in one run that alternates them (verify,
# build, verify, build, ...), and prints the medians and the ratio of the
# two pair by pair: the check is meant to take at most 1.2 times a build.
#
#   bench/verify_benchmark.sh [BUILD_DIR] [TABLE_DIR] [--rounds N]
#
# BUILD_DIR is a configured and built CMake build directory (default: build)
# holding src/cli/staircase-cli. TABLE_DIR holds the table that verify reads
# (default: a table this script builds first into a temporary directory).
# Every build writes into a temporary directory, removed afterwards. The
# timing is farm-bench's: the whole process from outside, wall and processor
# seconds and peak memory, min, median and max over the rounds (default 3).
set -eu

build_dir=build
table_dir=
rounds=3
positional=0
while [ $# -gt 0 ]; do
    case $1 in
        --rounds) rounds=$2; shift 2 ;;
        *)
            positional=$((positional + 1))
            if [ $positional -eq 1 ]; then build_dir=$1; else table_dir=$1; fi
            shift ;;
    esac
done
cli=$(realpath "$build_dir/src/cli/staircase-cli")
for tool in "$cli" "$(command -v farm-bench || echo farm-bench)"; do
    if [ ! -x "$tool" ]; then
        echo "verify_benchmark: $tool is missing" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/built"
if [ -z "$table_dir" ]; then
    table_dir=$work/table
    mkdir -p "$table_dir"
    "$cli" build --data "$table_dir" > /dev/null
fi
# The check must find the table sound, or its time says nothing.
"$cli" verify --data "$table_dir" --sample 1000 > /dev/null

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# A is the check, B the build: farm-bench runs them in turn and gives A/B
# pair by pair.
farm-bench -n "$rounds" --warmup 0 --timeout 3600 \
    --vs "$cli build --data $work/built --force" \
    -- "$cli" verify --data "$table_dir"
