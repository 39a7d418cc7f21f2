#!/usr/bin/env bash
# Builds variants' tables one after another and prints, for each, the wall
# and CPU time, the peak resident memory, and what the table says: its
# placements, the greatest distance and the start position's distance.
#
#   bench/variant_build_benchmark.sh [BUILD_DIR] VARIANT...
#
# BUILD_DIR is a built CMake build directory holding src/cli/staircase-cli
# (default: build-release). Every table is written into a temporary folder
# under $TMPDIR and removed afterwards; the output is a Markdown table.
# Example: bench/variant_build_benchmark.sh build-release 6x6-9 6x6-12 7x7-9
set -eu

build_dir=build-release
if [ $# -gt 0 ] && [ -d "$1" ]; then build_dir=$1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [BUILD_DIR] VARIANT..." >&2; exit 2; }
cli=$build_dir/src/cli/staircase-cli
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/variant-bench-XXXXXX")
trap 'rm -rf "$folder"' EXIT

echo "| variant | placements | greatest distance | start distance | wall | CPU | peak memory |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for variant in "$@"; do
    /usr/bin/time -f '%e %U %S %M' -o "$folder/time" \
        "$cli" build --variant "$variant" --data "$folder" --json > "$folder/layers.json" 2> "$folder/err" ||
        { cat "$folder/err" >&2; exit 1; }
    read -r wall user system peak < "$folder/time"
    start=$("$cli" variants --json | python3 -c "
import json, sys
print(' '.join(next(v['start'] for v in json.load(sys.stdin)['variants'] if v['variant'] == '$variant')))")
    distance=$("$cli" analyse --variant "$variant" --data "$folder" "$start" | head -1)
    python3 - "$variant" "$distance" "$wall" "$user" "$system" "$peak" "$folder/layers.json" <<'PY'
import json, sys
variant, start, wall, user, system, peak, path = sys.argv[1:]
layers = json.load(open(path))
print(f"| {variant} | {layers['total']:,} | {layers['greatest_distance']} | {start} | {float(wall):.1f} s | "
      f"{float(user) + float(system):.1f} s | {int(peak) / 1024:.0f} MB |")
print("  layers: " + " ".join(str(l['positions']) for l in layers['layers']) +
      (f", unreachable {layers['unreachable']}" if layers['unreachable'] else ""), file=sys.stderr)
PY
    rm -f "$folder"/staircase-*.dat
done
