#!/usr/bin/env bash
# The program without a display: one line that says so and how to run it
# under Xvfb, status 1, whether no display is named or the one named cannot
# be reached; --help and --version answer all the same.
# Usage: no_display_test.sh STAIRCASE_PROGRAM
set -uo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

expect_no_display() {
    local what=$1; shift
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" >"$work/out" 2>"$work/err" </dev/null
    local status=$?
    if [[ $status -ne 1 || -s "$work/out" || $(wc -l <"$work/err") -ne 1 ]] || ! grep -q 'xvfb-run' "$work/err"; then
        echo "FAILED: $what: status $status, stderr:" >&2
        cat "$work/err" >&2
        failed=1
    fi
    [[ -z "$(ls -A "$work" | grep -v -x -e out -e err)" ]] || { echo "FAILED: $what left files" >&2; failed=1; }
}

expect_no_display "no DISPLAY" env -u DISPLAY
expect_no_display "unreachable DISPLAY" env DISPLAY=:987
for option in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$option" >"$work/out" 2>"$work/err" ||
        { echo "FAILED: $option without a display" >&2; failed=1; }
    [[ -s "$work/out" ]] || { echo "FAILED: $option printed nothing" >&2; failed=1; }
done
rm -f "$work/out" "$work/err"
exit $failed
