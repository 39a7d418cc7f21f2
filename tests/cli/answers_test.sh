#!/usr/bin/env bash
# The batch answers of analyse and solve, as text and as JSON Lines, byte for
# byte against answers kept from an earlier version of the tool for a fixed
# sample of positions (answers/sample.txt): a faster path must not change a
# single byte of what scripts read.
# Usage: answers_test.sh STAIRCASE_CLI TABLE_DIR
set -euo pipefail
cli="$1"
data="$2"
answers="$(dirname "${BASH_SOURCE[0]}")/answers"
failed=0
check() {
    local expected="$1"
    shift
    if ! "$cli" "$@" --data "$data" < "$answers/sample.txt" | cmp - "$answers/$expected"; then
        echo "'$*' differs from $expected"
        failed=1
    fi
}
check analyse.txt analyse -
check analyse.jsonl analyse - --json
check solve.txt solve -
check solve.jsonl solve - --json
exit $failed
