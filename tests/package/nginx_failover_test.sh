#!/usr/bin/env bash
# The shipped nginx sample in front of two staircase-server processes on
# loopback ports. Answers that may not be cached (the health check, draws
# without a seed, errors) go past the cache and its lock: under load their
# 99th percentile through nginx is at most twice that of a server asked
# directly. Answers are compressed, and a client beyond its rate gets 429.
# Then a load run of a few seconds in which one server is killed (SIGKILL):
# every answer the load gets is a 200 and no request fails on its socket;
# nginx sent the load to both servers, and it caches answers as the servers'
# Cache-Control allows.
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
    # As the template unit runs them: behind nginx, which limits each client.
    "$server" --data "$table_dir" --bind "127.0.0.1:$port" --quiet --max-connections-per-address 0 --rate-limit 0 \
        > "$scratch/server$k.log" 2>&1 &
    pids+=($!)
    server_pids+=($!)
    ports+=("$port")
done
for k in 0 1; do
    wait_for_200 "${ports[$k]}" /api/health "${server_pids[$k]}" || { cat "$scratch/server$k.log"; exit 1; }
done

# nginx with the sample's upstream, retries, cache and limits; the load runs
# come from 127.0.0.1, which is left out of the limits, as the sample's geo
# block lets an administrator do for a monitor.
nginx_port=$(free_port)
prefix="$scratch/nginx"
mkdir -p "$prefix"
chmod 755 "$scratch"  # nginx's workers (www-data when run as root) reach their prefix
site_from_sample "$source_dir/packaging/staircase-nginx.conf" "$scratch/site.conf" "$nginx_port" \
    "$prefix/cache" 127.0.0.1 "${ports[@]}"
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

# Answers that may not be kept skip the cache (BYPASS, never a HIT), so none
# waits behind another for the cache's lock.
cache_status() { http_headers "$nginx_port" "$1" | sed -n 's/^X-Cache-Status: //Ip'; }
uncacheable=(/api/health '/api/random?distance=10&count=1' '/api/analyse?position=z9' '/api/random?distance=99'
    /api/nothing)
printf '%s\n' "${uncacheable[@]}" > "$scratch/uncacheable_paths"
for path in "${uncacheable[@]}"; do
    first=$(cache_status "$path")
    second=$(cache_status "$path")
    [[ $second != HIT && $first != HIT ]] || fail "$path came from the cache ($first, then $second)"
done
for path in /api/health '/api/random?distance=10&count=1'; do
    [[ $(cache_status "$path") == BYPASS ]] || fail "$path does not go past the cache: $(cache_status "$path")"
done

# Their 99th percentile under load, through nginx and from one server
# directly, in alternating rounds (the median of each side's rounds).
p99_of_run() {
    wrk -t1 -c4 -d2s -s "$source_dir/tests/support/wrk_paths.lua" "http://127.0.0.1:$1" -- "$scratch/uncacheable_paths" \
        > "$scratch/p99.log" 2>&1 || { cat "$scratch/p99.log" >&2; return 1; }
    sed -n 's/.* p99_us \([0-9]*\) .*/\1/p' "$scratch/p99.log"
}
direct=() behind=()
for round in 1 2 3 4 5; do
    direct+=("$(p99_of_run "${ports[1]}")")
    behind+=("$(p99_of_run "$nginx_port")")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
direct_p99=$(median "${direct[@]}")
behind_p99=$(median "${behind[@]}")
echo "answers that may not be cached, p99 in µs: directly ${direct[*]}, through nginx ${behind[*]}"
[[ -n $direct_p99 && -n $behind_p99 ]] || fail "wrk gave no p99"
((behind_p99 <= 2 * direct_p99)) ||
    fail "through nginx the uncacheable answers' p99 is $behind_p99 µs, more than twice the direct $direct_p99 µs"

# gzip for clients that take it, and the cache told so.
gzip_head=$(curl -s -D - -o /dev/null -H 'Accept-Encoding: gzip' "http://127.0.0.1:$nginx_port$analyse_path")
grep -qi '^Content-Encoding: gzip' <<< "$gzip_head" || fail "no gzip through nginx: $gzip_head"
grep -qi '^Vary: .*Accept-Encoding' <<< "$gzip_head" || fail "no Vary: Accept-Encoding through nginx: $gzip_head"

# A client that asks faster than its rate gets 429 once its burst is spent;
# the address left out of the limits never does.
burst_codes() {
    local urls=() k
    for ((k = 0; k < 100; k++)); do urls+=(-o /dev/null "http://127.0.0.1:$nginx_port/api/health"); done
    curl -s --interface "$1" -w '%{http_code}\n' "${urls[@]}" | sort | uniq -c | tr -s ' \n' ' '
}
limited=$(burst_codes 127.0.0.2)
unlimited=$(burst_codes 127.0.0.1)
echo "100 quick requests: from 127.0.0.2 $limited; from 127.0.0.1 $unlimited"
[[ $limited == *" 429 "* && $limited == *" 200 "* ]] || fail "no 429 for a client beyond its rate: $limited"
[[ $unlimited == " 100 200 " ]] || fail "the unlimited address was limited: $unlimited"

# The failover run; nginx's log from here on is its alone.
: > "$prefix/access.log"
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
