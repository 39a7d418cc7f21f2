#!/usr/bin/env bash
# staircase-mpi-build under mpirun on this one machine (--oversubscribe, so
# that more ranks than cores run).
#
#   mpi_build_test.sh PROGRAM SIGNATURE_HEADER CASE [RANKS]
#
# CASE is one of:
#   arguments      bad arguments and refusals, each before any search;
#   table RANKS    a whole build: the table's SHA-256 must be the pinned one
#                  (read from SIGNATURE_HEADER), and nothing else is left;
#   killed RANKS   a rank killed with SIGKILL in the middle of the search ends
#                  the job with no table and no temporary file, the checkpoint
#                  kept; a start without --resume is refused, and --resume
#                  finishes the table, removing a stale temporary file, with
#                  the pinned digest.
set -euo pipefail

program=$(realpath "$1")
digest=$(sed -n 's/.*TableSha256 = "\([0-9a-f]*\)".*/\1/p' "$2")
case_name=$3
ranks=${4:-1}
name="ГальмаДиагональ.dat"

# mpirun refuses root unless told; CI runs as root.
export OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1
# No hunt for network interfaces between ranks of one machine.
export OMPI_MCA_btl=self,vader OMPI_MCA_btl_vader_single_copy_mechanism=none

work=$(mktemp -d "${TMPDIR:-/tmp}/mpi-build-test-XXXXXX")
mpirun_pid=
cleanup() {
    [[ -n $mpirun_pid ]] && kill -KILL "$mpirun_pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run RANKS ARGS...: the program under mpirun; sets status, output in
# $work/out and $work/err.
run() {
    local np=$1
    shift
    status=0
    mpirun --oversubscribe -np "$np" "$program" "$@" > "$work/out" 2> "$work/err" || status=$?
}

expect_status() {
    local expected=$1 what=$2 text=${3:-}
    if [[ $status != "$expected" ]]; then
        fail "$what: status $status, not $expected"
        cat "$work/err"
    elif [[ -n $text ]] && ! grep -qF -- "$text" "$work/err"; then
        fail "$what: the message does not say '$text'"
        cat "$work/err"
    else
        echo "ok: $what"
    fi
}

# The folder holds the table with the pinned digest and nothing else.
expect_table_alone() {
    local folder=$1 what=$2
    local sum left
    sum=$(sha256sum "$folder/$name" 2> /dev/null | cut -d' ' -f1 || true)
    left=$(cd "$folder" && find . -mindepth 1 ! -name "$name" -printf '%f ')
    if [[ $sum != "$digest" ]]; then
        fail "$what: the table's digest is '${sum:-no table}', not $digest"
    elif [[ -n $left ]]; then
        fail "$what: left beside the table: $left"
    else
        echo "ok: $what: the pinned table, nothing else left"
    fi
}

case $case_name in
    arguments)
        data="$work/data"
        mkdir "$data"
        run 1 --help
        expect_status 0 "--help"
        grep -q "Usage: mpirun" "$work/out" || fail "--help prints no usage"
        run 2 --variant 9x9-3 --data "$data"
        expect_status 2 "an unknown variant" "unknown variant '9x9-3'"
        run 1 --threads 0 --data "$data"
        expect_status 2 "--threads 0" "--threads takes a number"
        run 1 --colour blue
        expect_status 2 "an unknown option" "unknown option"
        run 1 --resume --restart --data "$data"
        expect_status 2 "--resume with --restart" "exclude each other"
        run 2 --data "$work/missing"
        expect_status 2 "a missing folder" "no such directory"
        run 2 --resume --data "$data"
        expect_status 1 "--resume without a checkpoint" "no checkpoint to resume from"
        printf 'staircase cluster checkpoint 1\nvariant 6x6-10\npositions 254186856\nranks 3\nblock 65536\nlayers 25 391\n' \
            > "$data/$name.checkpoint"
        run 2 --resume --data "$data"
        expect_status 1 "--resume with other ranks" "mpirun -np 3"
        run 2 --data "$data"
        expect_status 1 "a checkpoint without --resume" "use --resume to go on from it"
        rm "$data/$name.checkpoint"
        : > "$data/$name"
        run 2 --data "$data"
        expect_status 2 "a table already there" "--force"
        rm "$data/$name"
        left=$(find "$data" -mindepth 1 -printf '%f ')
        [[ -z $left ]] || fail "the refusals left $left"
        ;;
    table)
        data="$work/data"
        mkdir "$data"
        run "$ranks" --data "$data"
        expect_status 0 "a build on $ranks ranks"
        cat "$work/err"
        expect_table_alone "$data" "$ranks ranks"
        ;;
    killed)
        data="$work/data"
        mkdir "$data"
        mpirun --oversubscribe -np "$ranks" "$program" --data "$data" > "$work/out" 2> "$work/err" &
        mpirun_pid=$!
        # Until the checkpoint holds eight passes, a third of the search.
        passes=0
        for _ in $(seq 6000); do
            if [[ -e $data/$name.checkpoint ]]; then
                passes=$(sed -n 's/^layers //p' "$data/$name.checkpoint" | wc -w)
            fi
            [[ $passes -ge 8 ]] && break
            kill -0 "$mpirun_pid" 2> /dev/null || break
            sleep 0.1
        done
        victim=
        for pid in $(pgrep -P "$mpirun_pid" -f staircase-mpi-build); do
            if tr '\0' '\n' < "/proc/$pid/environ" | grep -qx "OMPI_COMM_WORLD_RANK=$((ranks - 1))"; then victim=$pid; fi
        done
        if [[ -z $victim ]]; then
            fail "no rank $((ranks - 1)) to kill (passes so far: $passes)"
            cat "$work/err"
        else
            kill -KILL "$victim"
            status=0
            wait "$mpirun_pid" || status=$?
            mpirun_pid=
            [[ $status != 0 ]] || fail "the job with a killed rank ended with status 0"
            grep -q "signal 9" "$work/err" || fail "mpirun does not name the killed rank"
            grep -q "no table written" "$work/err" || fail "rank 0 does not say that no table was written"
            echo "ok: killed rank $((ranks - 1)) ended the job with status $status:"
            sed 's/^/  | /' "$work/err" | tail -n 12
            [[ ! -e $data/$name ]] || fail "a table was written after a rank was killed"
            ! compgen -G "$data/$name.tmp-*" > /dev/null || fail "a temporary file was left"
            [[ -e $data/$name.checkpoint ]] || fail "no checkpoint after the killed rank"
            run "$ranks" --data "$data"
            expect_status 1 "a new start beside the checkpoint" "use --resume"
            # A temporary file like the one a job killed in its final write leaves.
            : > "$data/$name.tmp-abcd1234"
            run "$ranks" --resume --data "$data"
            expect_status 0 "--resume after the killed rank" 
            grep -q "going on after pass" "$work/err" || fail "--resume did not go on from the checkpoint"
            expect_table_alone "$data" "--resume on $ranks ranks"
        fi
        ;;
    *)
        echo "unknown case $case_name" >&2
        exit 2
        ;;
esac
[[ $failures == 0 ]]
