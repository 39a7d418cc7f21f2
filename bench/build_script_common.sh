# What the bash scripts that run `staircase-cli build` over and over share:
# the tool of a build directory, a work folder that goes when the script
# ends, the table's file name, a clock, and the timing of one run with the
# medians over rounds that the benchmarks compare. Sourced, not run.

name="ГальмаДиагональ.dat"
milliseconds() { date +%s%3N; }

# Sets `cli` to the staircase-cli of the build directory $1, or ends the
# script with status 2 when that has none.
use_cli_of() {
    cli="$(cd "$1" && pwd)/src/cli/staircase-cli"
    [[ -x "$cli" ]] || { echo "no $cli" >&2; exit 2; }
}

# Sets `work` to a new folder named after $1, removed when the script exits.
make_work_folder() {
    work="$(mktemp -d "${TMPDIR:-/tmp}/staircase-$1-XXXXXX")"
    trap 'rm -rf "$work"' EXIT
}

# Runs "$@" under /usr/bin/time -v, its output into $work/output.txt, and
# appends "wall cpu peak_mb" (seconds, user + system seconds, peak resident
# megabytes) to the file $1, which is not part of the command. Sets `wall`,
# `cpu` and `peak_mb` too, and returns the command's status.
timed_run() {
    local results="$1" status=0
    shift
    /usr/bin/time -v "$@" > "$work/output.txt" 2> "$work/time.txt" || status=$?
    wall="$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
        awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')"
    cpu="$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' "$work/time.txt")"
    peak_mb=$(( $(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt") / 1024 ))
    echo "$wall $cpu $peak_mb" >> "$results"
    return "$status"
}

# The median of column $2 of the file $1.
median() {
    sort -n -k "$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
