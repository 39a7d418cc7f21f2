#!/usr/bin/env bash
# Checks staircase-cli's bash completion as a user's Tab would use it.
#   completion_check.sh SCRIPT       sources the script itself
#   completion_check.sh --root ROOT  loads it the way bash-completion does for
#                                    a package unpacked into ROOT
# Prints each failing case and exits 1 when any failed.
set -uo pipefail

if [[ ${1:-} == --root ]]; then
    source /usr/share/bash-completion/bash_completion
    XDG_DATA_DIRS="$2/usr/share" __load_completion staircase-cli ||
        { echo "bash-completion finds no completion for staircase-cli under $2"; exit 1; }
else
    source "$1"
fi

failures=0
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/sub dir" "$folder/tables"

# expect "WANTED" WORD...: completes the last word of the command line made of
# the words and compares the sorted candidates with WANTED.
expect() {
    local wanted=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _staircase_cli staircase-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [[ "$got" != "$wanted" ]]; then
        echo "FAILED: $* -> [$got], expected [$wanted]"
        failures=$((failures + 1))
    fi
}

complete -p staircase-cli > /dev/null || { echo "no completion registered for staircase-cli"; exit 1; }
all_squares=$(printf '%s\n' {c..h}{3..8} | sort | tr '\n' ' ')
all_squares=${all_squares% }

expect "analyse" staircase-cli ana
expect "solve stats" staircase-cli s
expect "--version" staircase-cli --ver
expect "completion" staircase-cli compl
expect "--threads" staircase-cli build --th
expect "--data --distance" staircase-cli random --d
expect "--data --help --json --variant" staircase-cli stats --
expect "5x5-10 5x5-12 5x5-15" staircase-cli analyse --variant 5x5-1
expect "8x8-9" staircase-cli stats --variant = 8x8-9
expect "bash zsh" staircase-cli completion ""
expect "index" staircase-cli help ind
expect "c3 c4 c5 c6 c7 c8" staircase-cli analyse c
expect "$all_squares" staircase-cli moves ""
expect "$(echo "$all_squares" | sed 's/c3 //; s/ h8//')" staircase-cli moves c3 H8 ""
expect "d4 d5 d6 d7 d8" staircase-cli index c3,d3 d
expect "" staircase-cli build --threads ""
expect "$folder/sub dir $folder/tables" staircase-cli stats --data "$folder/"
expect "$folder/tables" staircase-cli analyse --data = "$folder/t"
expect "" staircase-cli position 4
[[ $failures -eq 0 ]] || exit 1
echo "bash completion: all cases passed"
