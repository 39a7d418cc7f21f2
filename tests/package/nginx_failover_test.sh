#!/usr/bin/env bash
# The shipped nginx sample in front of two staircase-server processes on
# loopback ports, under a load run of a few seconds in which one server is
# killed (SIGKILL): every answer the load gets is a 200 and no request fails
# on its socket; nginx sent the load to both servers, and it caches answers
# as the servers' Cache-Control allows.
#   nginx_failover_test.sh SERVER CLI TABLE_DIR SOURCE_DIR
set -euo pipefail

server=$1
cli=$2
table_dir=$3
source_dir=$4
source "$source_dir/tests/support/nginx_front.sh"

scratch=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2> /dev/null || true
    done
    wait 2> /dev/null || true
    # KEEP_SCRATCH=1 keeps the logs and the configuration for a look afterwards.
    [[ -n "${KEEP_SCRATCH:-}" ]] && echo "kept $scratch" || rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Two servers on the full table.
ports=()
server_pids=()
for k in 0 1; do
    port=$(free_port)
    "$server" --data "$table_dir" --bind "127.0.0.1:$port" --quiet > "$scratch/server$k.log" 2>&1 &
    pids+=($!)
    server_pids+=($!)
    ports+=("$port")
done
for k in 0 1; do
    wait_for_200 "${ports[$k]}" /api/health "${server_pids[$k]}" || { cat "$scratch/server$k.log"; exit 1; }
done

# nginx with the sample's upstream, retries and cache.
nginx_port=$(free_port)
prefix="$scratch/nginx"
mkdir -p "$prefix"
chmod 755 "$scratch"  # nginx's workers (www-data when run as root) reach their prefix
site_from_sample "$source_dir/packaging/staircase-nginx.conf" "$scratch/site.conf" "$nginx_port" \
    "$prefix/cache" "${ports[@]}"
start_nginx "$prefix" "$scratch/site.conf"
pids+=("$NGINX_PID")
wait_for_200 "$nginx_port" /api/health "$NGINX_PID" || { cat "$prefix/error.log"; exit 1; }

# The load: analyses of 20,000 positions at distance 10 (repeats come from
# the cache) and draws with a new seed each (none cached, so the servers are
# asked all through the run).
"$cli" random --distance 10 --count 20000 --seed 26 --data "$table_dir" |
    sed -e 's/ /,/g' -e 's|^|/api/analyse?position=|' > "$scratch/analyse_paths"
seq 1 20000 | sed 's|^|/api/random?distance=10\&count=1\&seed=|' > "$scratch/random_paths"
paste -d '\n' "$scratch/analyse_paths" "$scratch/random_paths" > "$scratch/paths"

# The same answer twice: the second comes from nginx's cache.
first_path=$(head -1 "$scratch/paths")
analyse_path=$(grep -m1 '^/api/analyse' "$scratch/paths")
[[ $(http_status "$nginx_port" "$analyse_path") == 200 ]] || fail "analyse through nginx"
http_headers "$nginx_port" "$analyse_path" | grep -qi '^X-Cache-Status: HIT' ||
    fail "a repeated answer does not come from the cache: $(http_headers "$nginx_port" "$analyse_path")"

wrk -t2 -c32 -d6s -s "$source_dir/tests/support/wrk_paths.lua" "http://127.0.0.1:$nginx_port" -- "$scratch/paths" \
    > "$scratch/wrk.log" 2>&1 &
wrk_pid=$!
sleep 2
kill -0 "$wrk_pid" || fail "the load run ended before the kill"
kill -KILL "${server_pids[0]}"
wait "${server_pids[0]}" 2> /dev/null || true
wait "$wrk_pid" || fail "wrk: $?"
cat "$scratch/wrk.log"

# Every answer a 200, no socket error, and enough answers for a load run.
read -r answers not_200 connect read_errors write_errors timeouts < <(
    sed -n 's/^answers \([0-9]*\) not_200 \([0-9]*\) connect \([0-9]*\) read \([0-9]*\) write \([0-9]*\) timeout \([0-9]*\) .*/\1 \2 \3 \4 \5 \6/p' \
        "$scratch/wrk.log")
[[ -n "${answers:-}" ]] || fail "wrk printed no summary"
[[ ${answers:-0} -ge 1000 ]] || fail "only ${answers:-0} answers in the run"
[[ ${not_200:-1} -eq 0 ]] || fail "$not_200 answers were not 200"
[[ $((${connect:-1} + ${read_errors:-1} + ${write_errors:-1} + ${timeouts:-1})) -eq 0 ]] ||
    fail "socket errors: connect $connect, read $read_errors, write $write_errors, timeout $timeouts"

# nginx shared the load between the servers, and the survivor answers alone.
for k in 0 1; do
    grep -q "127.0.0.1:${ports[$k]}" "$prefix/access.log" || fail "nginx never asked the server on ${ports[$k]}"
done
grep -v '^200 ' "$prefix/access.log" | head -5 | grep . && fail "nginx logged answers that are not 200"
[[ $(http_status "$nginx_port" "$first_path") == 200 ]] || fail "no answer after the run"

if [[ $failures -gt 0 ]]; then
    echo "$failures checks failed"
    exit 1
fi
echo "no answer was lost when a server was killed"
