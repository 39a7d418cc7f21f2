#!/usr/bin/env bash
# How long a stop takes to end a build: `staircase-cli build` gets SIGTERM
# at a moment of its save (a random moment after its temporary file appears)
# or of its search, and the time from the signal to the process's end is
# measured. Closing the window stops its build through the same flag, and the
# window's thread waits for the build's thread for about that long.
#
#   bench/stop_latency.sh BUILD_DIR [ROUNDS]      (default 4 of each kind)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_script_common.sh"

use_cli_of "${1:?usage: bench/stop_latency.sh BUILD_DIR [ROUNDS]}"
rounds="${2:-4}"
make_work_folder stop

printf '%-7s %6s %10s %s\n' moment round stop_ms outcome
for kind in save search; do
    for (( round = 1; round <= rounds; ++round )); do
        rm -rf "$work/data"
        mkdir "$work/data"
        "$cli" build --data "$work/data" > /dev/null 2> "$work/err" &
        pid=$!
        if [[ $kind == save ]]; then
            until compgen -G "$work/data/$name.tmp-*" > /dev/null || ! kill -0 "$pid" 2> /dev/null; do
                sleep 0.001
            done
            sleep "0.$(printf '%03d' $(( RANDOM % 200 )))"
        else
            until [[ -e "$work/data/$name.lock" ]]; do sleep 0.001; done
            sleep "$(( 1 + RANDOM % 10 )).$(printf '%03d' $(( RANDOM % 1000 )))"
        fi
        start=$(milliseconds)
        kill -TERM "$pid" 2> /dev/null || true
        status=0
        wait "$pid" || status=$?
        stop_ms=$(( $(milliseconds) - start ))
        left=$(find "$work/data" -mindepth 1 | wc -l)
        outcome="status $status, $left files left"
        [[ $status == 0 ]] && outcome="finished before the stop"
        printf '%-7s %6d %10d %s\n' "$kind" "$round" "$stop_ms" "$outcome"
    done
done
