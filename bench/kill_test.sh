#!/usr/bin/env bash
# The kill test: `staircase-cli build` killed with SIGKILL at random moments,
# half of the kills aimed at the save (a random moment after the temporary
# file appears), all into one folder. After each kill it counts what is left
# (tables, temporary files, the lock file) and, when a table is there, loads
# it with `analyse` and compares it with a table built without interruption.
# At the end one build runs to completion and the folder is looked at again.
#
#   bench/kill_test.sh BUILD_DIR [ROUNDS]      (default 20 rounds)
#
# Takes about as long as ROUNDS builds. Prints one line per round and the
# totals; exit status 1 when a partial table was ever loaded or a temporary
# file survived a later build.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/build_script_common.sh"

use_cli_of "${1:?usage: bench/kill_test.sh BUILD_DIR [ROUNDS]}"
rounds="${2:-20}"
make_work_folder kill
data="$work/data"
reference="$work/reference"
mkdir "$data" "$reference"
house="h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"

temporaries() { find "$data" -maxdepth 1 -name "$name.tmp-*" -printf '%f\n' | sort; }
count() { grep -c . || true; }

echo "reference build..."
start=$(milliseconds)
"$cli" build --data "$reference" > /dev/null
build_ms=$(( $(milliseconds) - start ))
reference_sum=$(sha256sum < "$reference/$name" | cut -d' ' -f1)
rm -f "$reference/$name"
echo "reference build: $build_ms ms"

tables_left=0 partial_loaded=0 temporaries_surviving=0 killed_in_save=0 aimed=0
previous_temporaries=""
printf '%5s %-6s %8s %5s %9s %5s %4s %s\n' round aim kill_ms tmp survivors table lock loaded
for (( round = 1; round <= rounds; ++round )); do
    "$cli" build --data "$data" --force > /dev/null 2>&1 &
    pid=$!
    start=$(milliseconds)
    aim=random
    if (( round % 2 == 0 )); then
        aim=save
        aimed=$(( aimed + 1 ))
        # Wait for this build's own temporary file, then a random moment of the save.
        until [[ -n "$(comm -13 <(echo "$previous_temporaries") <(temporaries) | grep .)" ]] ||
            ! kill -0 "$pid" 2> /dev/null; do sleep 0.002; done
        sleep "0.$(printf '%03d' $(( RANDOM % 400 )))"
    else
        sleep "$(( RANDOM % (build_ms / 1000 + 1) )).$(printf '%03d' $(( RANDOM % 1000 )))"
    fi
    kill -9 "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    kill_ms=$(( $(milliseconds) - start ))

    # The temporary files of earlier kills must be gone: the build took the
    # folder and removed them (unless it was killed before it got that far).
    current=$(temporaries)
    now=$(echo "$current" | count)
    surviving=$(comm -12 <(echo "$previous_temporaries") <(echo "$current") | count)
    temporaries_surviving=$(( temporaries_surviving + surviving ))
    [[ $aim == save && -n "$(comm -13 <(echo "$previous_temporaries") <(echo "$current") | grep .)" ]] &&
        killed_in_save=$(( killed_in_save + 1 ))
    previous_temporaries=$current

    table=no loaded=-
    if [[ -e "$data/$name" ]]; then
        table=yes
        tables_left=$(( tables_left + 1 ))
        if "$cli" analyse "$house" --data "$data" > /dev/null 2>&1; then
            if [[ "$(sha256sum < "$data/$name" | cut -d' ' -f1)" == "$reference_sum" ]]; then
                loaded=whole
            else
                loaded=PARTIAL
                partial_loaded=$(( partial_loaded + 1 ))
            fi
        else
            loaded=refused
        fi
    fi
    lock=no
    [[ -e "$data/$name.lock" ]] && lock=yes
    printf '%5d %-6s %8d %5d %9d %5s %4s %s\n' "$round" "$aim" "$kill_ms" "$now" "$surviving" "$table" "$lock" "$loaded"
done

echo "final build, not interrupted..."
"$cli" build --data "$data" --force > /dev/null
final_temporaries=$(temporaries | count)
final_sum=$(sha256sum < "$data/$name" | cut -d' ' -f1)
lock_left=no
[[ -e "$data/$name.lock" ]] && lock_left=yes

echo
echo "rounds: $rounds ($aimed aimed at the save, $killed_in_save of them killed while a temporary file was there)"
echo "tables left after a kill: $tables_left (every one whole: $(( partial_loaded == 0 ? 1 : 0 )))"
echo "partial tables loaded: $partial_loaded"
echo "temporary files that outlived the next build: $temporaries_surviving"
echo "after the final build: $final_temporaries temporary files, lock file left: $lock_left, table $( [[ $final_sum == "$reference_sum" ]] && echo matches || echo DIFFERS) the reference"
(( partial_loaded == 0 && temporaries_surviving == 0 && final_temporaries == 0 )) && [[ $final_sum == "$reference_sum" ]]
