#!/usr/bin/env bash
# The real program under Xvfb gets SIGTERM, SIGHUP and SIGINT while it builds
# the table: each stops the build as closing the window does. The program
# ends with status 0 and leaves nothing in its folder, neither the lock file
# nor a temporary file. With --save, the signal comes during the save (after
# the whole search, so that round takes as long as a build).
# Usage: signal_stop_test.sh STAIRCASE_PROGRAM [--save]
set -euo pipefail

program=$(realpath "$1")
moment=${2:-search}
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
open_test_session Xvfb xdotool

name="ГальмаДиагональ.dat"
failures=0
signals=(TERM HUP INT)
[[ $moment == --save ]] && signals=(TERM)
for signal in "${signals[@]}"; do
    data="$work/data-$signal"
    mkdir "$data"
    (cd "$data" && exec "$program" >"$work/program.log" 2>&1 </dev/null) &
    program_pid=$!
    question=$(timeout 30 xdotool search --sync --name '^Confirm$' | head -n 1)
    xdotool windowfocus --sync "$question"
    xdotool key Return
    if [[ $moment == --save ]]; then
        wait_until 'compgen -G "$data/$name.tmp-*" > /dev/null' 1800
    else
        # The build holds its folder: the search runs.
        wait_until '[[ -e "$data/$name.lock" ]]' 60
        sleep 0.5
    fi
    kill -"$signal" "$program_pid"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    left=$(find "$data" -mindepth 1 -printf '%f ')
    echo "SIG$signal during the $moment: status $status, left: ${left:-nothing}"
    if [[ $status != 0 || -n $left ]]; then failures=$((failures + 1)); fi
done
exit $((failures > 0))
