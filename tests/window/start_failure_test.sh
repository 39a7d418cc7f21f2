#!/usr/bin/env bash
# The real program under Xvfb when it cannot start its window: a bad
# position argument and a data folder that cannot be made are told in a
# message box ("staircase") as well as on standard error, with status 2 and
# 1; started in a working folder that was removed, the window itself comes
# up and says so, never an abort.
# Usage: start_failure_test.sh STAIRCASE_PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
open_test_session Xvfb xdotool
failed=0

# Runs the program with the arguments, expects a box named "staircase",
# closes it with Return, and checks the status and standard error.
expect_box() {
    local what=$1 status=$2 message=$3; shift 3
    "$@" >"$work/out" 2>"$work/err" </dev/null &
    program_pid=$!
    local box
    box=$(timeout 30 xdotool search --sync --name '^staircase$' | head -n 1) || true
    if [[ -z "$box" ]]; then
        echo "FAILED: $what: no message box" >&2
        failed=1
        kill "$program_pid" 2>/dev/null || true
    else
        xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
    fi
    local got=0
    wait "$program_pid" || got=$?
    program_pid=
    if [[ $got -ne $status ]] || ! grep -q -- "$message" "$work/err"; then
        echo "FAILED: $what: status $got, stderr:" >&2
        cat "$work/err" >&2
        failed=1
    fi
}

cd "$work"
expect_box "bad position" 2 "staircase: " env -u QT_QPA_PLATFORM "$program" "c3 c3"
touch "$work/not-a-folder"
expect_box "no data folder" 1 "staircase: no data folder: " \
    env -u QT_QPA_PLATFORM XDG_DATA_HOME="$work/not-a-folder" "$program" --data-home

# A removed working folder: the window comes up with its own message.
mkdir "$work/gone"
cd "$work/gone"
rmdir "$work/gone"
env -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err" </dev/null &
program_pid=$!
cd "$work"
if ! timeout 30 xdotool search --sync --name '^:\)$' >/dev/null; then
    echo "FAILED: removed folder: no window" >&2
    cat "$work/err" >&2
    failed=1
fi
if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "FAILED: removed folder: the program ended" >&2
    cat "$work/err" >&2
    failed=1
fi
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=
exit $failed
