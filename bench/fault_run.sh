#!/usr/bin/env bash
# The fault run: what the tool leaves and answers when things go wrong from
# outside. Each part prints one line per round and its counts:
#   kill     kill -9 at random moments of builds (bench/kill_test.sh): partial
#            tables loaded, temporary files that outlived the next build
#   signal   SIGINT, SIGTERM and SIGHUP at random moments of builds: clean
#            stops (status 1, nothing left in the folder), builds that had
#            finished, anything else
#   truncate `verify` of a table that is cut short while it is read: status 1
#            (damaged), status 0 (it had read the whole table before the
#            cut) or a signal
#   limit    a build under `ulimit -f` below the table's size: its status and
#            message, and what is left in the folder
#   link     a link to a missing file at the table's name: every command's
#            status and answer
#
#   bench/fault_run.sh BUILD_DIR [ROUNDS]      (default 6 rounds per part)
#
# Takes about as long as 2 x ROUNDS builds. Exit status 1 when any count
# shows a fault (a partial table loaded, an unclean stop, a signal).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_script_common.sh"

build_dir="${1:?usage: bench/fault_run.sh BUILD_DIR [ROUNDS]}"
use_cli_of "$build_dir"
rounds="${2:-6}"
make_work_folder faults
faults=0

echo "== kill: kill -9 during $rounds builds"
if ! "$(dirname "${BASH_SOURCE[0]}")/kill_test.sh" "$build_dir" "$rounds" | tail -5; then faults=$((faults + 1)); fi

echo
echo "== signal: SIGINT, SIGTERM, SIGHUP during $rounds builds"
reference="$work/reference"
mkdir "$reference"
start=$(milliseconds)
"$cli" build --data "$reference" > /dev/null
build_ms=$(( $(milliseconds) - start ))
clean=0 finished=0 unclean=0
signals=(INT TERM HUP)
printf '%5s %-4s %8s %7s %s\n' round sig after_ms status left
for (( round = 1; round <= rounds; ++round )); do
    signal=${signals[$(( (round - 1) % 3 ))]}
    data="$work/signal-$round"
    mkdir "$data"
    "$cli" build --data "$data" > /dev/null 2> "$work/err" &
    pid=$!
    after=$(( RANDOM % (build_ms + 1000) ))
    sleep "$(( after / 1000 )).$(printf '%03d' $(( after % 1000 )))"
    kill -"$signal" "$pid" 2> /dev/null || true
    status=0
    wait "$pid" || status=$?
    left=$(find "$data" -mindepth 1 -printf '%f ')
    if [[ $status == 0 && $left == "$name " ]]; then
        finished=$((finished + 1))
    elif [[ $status == 1 && -z $left ]] && grep -q "stopped; no table written" "$work/err"; then
        clean=$((clean + 1))
    else
        unclean=$((unclean + 1))
    fi
    printf '%5d %-4s %8d %7d %s\n' "$round" "$signal" "$after" "$status" "${left:-nothing}"
    rm -rf "$data"
done
echo "signal stops: $clean clean, $finished finished before the signal, $unclean unclean"
(( unclean == 0 )) || faults=$((faults + 1))

echo
echo "== truncate: verify of a table cut short while it is read, $rounds rounds"
damaged=0 whole=0 other_status=0 signalled=0
for (( round = 1; round <= rounds; ++round )); do
    data="$work/truncate"
    mkdir -p "$data"
    cp "$reference/$name" "$data/$name"
    "$cli" verify --sample 1000000 --data "$data" > /dev/null 2> "$work/err" &
    pid=$!
    sleep "0.$(printf '%03d' $(( RANDOM % 300 )))"
    truncate -s 1000000 "$data/$name"
    status=0
    wait "$pid" || status=$?
    if (( status > 128 )); then
        signalled=$((signalled + 1))
    elif [[ $status == 1 ]]; then
        damaged=$((damaged + 1))
    elif [[ $status == 0 ]]; then
        # The read was over before the cut: the table it checked was whole.
        whole=$((whole + 1))
    else
        other_status=$((other_status + 1))
    fi
    echo "round $round: status $status $(head -c 160 "$work/err")"
done
echo "verify with the table cut short: $damaged status 1 (damaged), $whole status 0 (read whole before the cut)," \
    "$other_status other status, $signalled ended by a signal"
(( signalled == 0 && other_status == 0 )) || faults=$((faults + 1))

echo
echo "== limit: a build under ulimit -f 100000 (100 MB)"
data="$work/limit"
mkdir "$data"
status=0
(ulimit -f 100000; "$cli" build --data "$data") > /dev/null 2> "$work/err" || status=$?
echo "status $status: $(cat "$work/err")"
echo "left in the folder: $(find "$data" -mindepth 1 -printf '%f ' | grep . || echo nothing)"
[[ $status == 1 && -z "$(find "$data" -mindepth 1)" ]] || faults=$((faults + 1))

echo
echo "== link: a link to a missing file at the table's name"
data="$work/link"
mkdir "$data"
ln -s "$work/gone.dat" "$data/$name"
answers=0
for command in "analyse c3,d3,e3,f3,c4,d4,e4,c5,d5,c6" "solve c3,d3,e3,f3,c4,d4,e4,c5,d5,c6" verify stats \
    "random --distance 3" build; do
    status=0
    # shellcheck disable=SC2086
    "$cli" $command --data "$data" > /dev/null 2> "$work/err" || status=$?
    grep -q "is a link to a missing file" "$work/err" && [[ $status == 1 ]] && answers=$((answers + 1))
    echo "${command%% *}: status $status: $(cat "$work/err")"
done
echo "commands with the one answer (status 1, a link to a missing file): $answers of 6"
(( answers == 6 )) || faults=$((faults + 1))

echo
echo "parts with a fault: $faults"
(( faults == 0 ))
