#!/usr/bin/env bash
# The cluster build on this one machine against the one-machine build: wall
# and processor time, peak memory of each rank, and the bytes the ranks
# exchange in each pass.
#
#   bench/mpi_build_benchmark.sh [BUILD_DIR] [--ranks "1 2 4"] [--threads N]
#
# BUILD_DIR is a configured and built CMake build directory (default: build)
# holding src/cli/staircase-cli and src/mpi/staircase-mpi-build. Every rank
# count runs under mpirun --oversubscribe, each rank with --threads N (default:
# the machine's cores shared among the ranks). Every table must come out byte
# for byte the one-machine build's. The peak memory of a rank is its VmHWM,
# which the program reports; the one-machine build's comes from /usr/bin/time.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/build_script_common.sh"

build_dir=build
rank_counts="1 2 4"
threads=
while [ $# -gt 0 ]; do
    case $1 in
        --ranks) rank_counts=$2; shift 2 ;;
        --threads) threads=$2; shift 2 ;;
        *) build_dir=$1; shift ;;
    esac
done
use_cli_of "$build_dir"
mpi_build="$(cd "$build_dir" && pwd)/src/mpi/staircase-mpi-build"
for tool in "$mpi_build" /usr/bin/time "$(command -v mpirun || echo mpirun)"; do
    if [ ! -x "$tool" ]; then
        echo "mpi_build_benchmark: $tool is missing" >&2
        exit 2
    fi
done
# mpirun refuses root unless told.
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
make_work_folder mpi-build-benchmark

echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo), load average $(cut -d' ' -f1-3 /proc/loadavg)"
mkdir "$work/table"
timed_run "$work/one.txt" "$cli" build --data "$work/table" ${threads:+--threads "$threads"}
reference=$(sha256sum "$work/table/$name" | cut -d' ' -f1)
rm -rf "$work/table"
one_wall=$wall
one_peak=$peak_mb
printf '%-22s %8.1f s wall %8.1f s CPU   peak %5d MB\n' "one machine" "$wall" "$cpu" "$peak_mb"

for ranks in $rank_counts; do
    mkdir "$work/table"
    timed_run "$work/mpi-$ranks.txt" mpirun --oversubscribe -np "$ranks" "$mpi_build" --data "$work/table" \
        ${threads:+--threads "$threads"}
    sum=$(sha256sum "$work/table/$name" | cut -d' ' -f1)
    rm -rf "$work/table"
    if [ "$sum" != "$reference" ]; then
        echo "mpi_build_benchmark: $ranks ranks wrote a different table" >&2
        exit 1
    fi
    # The program's own report: the passes, then the peak memory per rank.
    peaks=$(sed -n 's/.*peak memory per rank: //p' "$work/time.txt")
    largest=$(echo "$peaks" | tr ' ' '\n' | grep -v MB | sort -n | tail -n 1)
    printf '%-22s %8.1f s wall %8.1f s CPU   peak per rank: %s   (largest %.2f x the one-machine peak, wall %.2f x)\n' \
        "$ranks ranks" "$wall" "$cpu" "$peaks" "$(echo "$largest $one_peak" | awk '{ print $1 / $2 }')" \
        "$(echo "$wall $one_wall" | awk '{ print $1 / $2 }')"
    sed -n 's/^pass /    pass /p' "$work/time.txt"
done
