# What the bash scripts that run `staircase-cli build` over and over share:
# the tool of a build directory, a work folder that goes when the script
# ends, the table's file name and a clock. Sourced, not run.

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
