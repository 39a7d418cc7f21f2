#!/usr/bin/env bash
# The server's speed against the floor of HTTP on this machine, with wrk on
# loopback (keep-alive, 64 connections, two threads), both with their access
# log on (written to a file):
#   - /api/analyse on positions at distance 10 from a fixed list (staircase-cli
#     random with a fixed seed), in ROUNDS runs of SECONDS each, alternated
#     with nginx serving a static file of a typical answer's size for the same
#     request lines: the answers a second of both, their ratio (bar: at least
#     0.8), and the server's 99th percentile latency (bar: at most 5 ms);
#   - a normal client (one connection asking /api/analyse) alone, and while
#     100 connections ask the expensive routes (grades of 1,000 moves and
#     draws of 100 positions) from the same address: its 99th percentile
#     latency both times (bar: at most 20 ms under the abuse), and how the
#     abusers were answered (200 or 429);
#   - the server's peak memory (VmHWM) after a run with 1,000 open
#     connections (bar: at most 220 MB);
#   - 10,000 answers fetched with curl over one connection, compared byte for
#     byte with the lines of staircase-cli analyse - --json.
#
#   bench/server_benchmark.sh [BUILD_DIR] [DATA_DIR] [SECONDS] [ROUNDS]
#
# BUILD_DIR holds src/server/staircase-server and src/cli/staircase-cli
# (default: build-release), DATA_DIR the table (default BUILD_DIR/full-table),
# SECONDS per run (default 5), ROUNDS of server and nginx (default 3; the
# medians are printed). Needs wrk, nginx (nginx-light), curl. The exit status
# is 0 when every bar holds and the answers are the same, 1 otherwise.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir=${1:-$source_dir/build-release}
data_dir=${2:-$build_dir/full-table}
seconds=${3:-5}
rounds=${4:-3}
server=$build_dir/src/server/staircase-server
cli=$build_dir/src/cli/staircase-cli
source "$source_dir/tests/support/nginx_front.sh"

for tool in "$server" "$cli" wrk nginx curl; do
    if [[ ! -x "$tool" ]] && ! command -v "$tool" > /dev/null; then
        echo "server_benchmark: $tool is missing" >&2
        exit 2
    fi
done
if [[ ! -f "$data_dir/ГальмаДиагональ.dat" ]]; then
    echo "server_benchmark: no table in $data_dir" >&2
    exit 2
fi
# 1,000 connections of wrk and as many of the server, and their files.
ulimit -n "$(ulimit -H -n)"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2> /dev/null || true
    done
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The fixed list: 10,000 positions at distance 10, as request paths.
"$cli" random --distance 10 --count 10000 --seed 10 --data "$data_dir" > "$work/positions"
sed -e 's/ /,/g' -e 's|^|/api/analyse?position=|' "$work/positions" > "$work/paths"

server_port=$(free_port)
# Every wrk connection comes from 127.0.0.1: no limit per address here.
"$server" --data "$data_dir" --bind "127.0.0.1:$server_port" --max-connections-per-address 0 \
    > "$work/access.log" 2> "$work/server.log" &
server_pid=$!
pids+=("$server_pid")
wait_for_200 "$server_port" /api/health "$server_pid" || { cat "$work/server.log"; exit 1; }

# 10,000 answers, byte for byte the tool's JSON Lines.
sed "s|^|url = \"http://127.0.0.1:$server_port|; s|\$|\"|" "$work/paths" > "$work/curl.config"
curl --silent --show-error --write-out '\n' --config "$work/curl.config" > "$work/answers.server"
"$cli" analyse - --json --data "$data_dir" < "$work/positions" > "$work/answers.cli"
if cmp -s "$work/answers.server" "$work/answers.cli"; then
    same="the same"
else
    same="DIFFERENT: $(cmp "$work/answers.server" "$work/answers.cli" | head -1)"
fi
answer_count=$(wc -l < "$work/answers.server")

# nginx's static file: the answer of median size, served for every path.
median_line=$(awk '{ print length($0) "\t" NR }' "$work/answers.cli" | sort -n | awk -F'\t' -v n="$answer_count" 'NR == int((n + 1) / 2) { print $2 }')
mkdir -p "$work/static"
sed -n "${median_line}p" "$work/answers.cli" | tr -d '\n' > "$work/static/answer.json"
answer_bytes=$(stat -c %s "$work/static/answer.json")
nginx_port=$(free_port)
cat > "$work/static.conf" <<CONF
sendfile on;
tcp_nopush on;
keepalive_timeout 65;
keepalive_requests 1000000;
server {
    listen 127.0.0.1:$nginx_port;
    access_log $work/nginx/access.log;
    root $work/static;
    location / {
        default_type application/json;
        rewrite ^ /answer.json break;
    }
}
CONF
chmod 755 "$work" "$work/static"
mkdir -p "$work/nginx"
start_nginx "$work/nginx" "$work/static.conf"
pids+=("$NGINX_PID")
wait_for_200 "$nginx_port" /api/analyse "$NGINX_PID" || { cat "$work/nginx/error.log"; exit 1; }

# run_wrk PORT CONNECTIONS SECONDS: prints "per_second p99_us not_200 errors".
run_wrk() {
    wrk -t2 -c"$2" -d"$3"s -s "$source_dir/tests/support/wrk_paths.lua" "http://127.0.0.1:$1" -- "$work/paths" |
        sed -n 's/^answers [0-9]* not_200 \([0-9]*\) connect \([0-9]*\) read \([0-9]*\) write \([0-9]*\) timeout \([0-9]*\) p99_us \([0-9]*\) per_second \([0-9]*\)$/\7 \6 \1 \2 \3 \4 \5/p' |
        awk '{ print $1, $2, $3, $4 + $5 + $6 + $7 }'
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Warm both up, then alternate.
run_wrk "$server_port" 64 1 > /dev/null
run_wrk "$nginx_port" 64 1 > /dev/null
failed_answers=0
for ((round = 1; round <= rounds; round++)); do
    line="round $round:"
    for side in server nginx; do
        port=$server_port
        [[ $side == nginx ]] && port=$nginx_port
        read -r rate p99 not_200 errors < <(run_wrk "$port" 64 "$seconds")
        echo "$rate" >> "$work/$side.rates"
        echo "$p99" >> "$work/$side.p99"
        failed_answers=$((failed_answers + not_200 + errors))
        line+=" $side $rate/s p99 $p99 us ($not_200 not 200, $errors socket errors)"
    done
    echo "$line"
done

# 1,000 open connections, then the server's peak resident memory.
read -r rate1000 p99_1000 not_200_1000 errors_1000 < <(run_wrk "$server_port" 1000 "$seconds")
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$server_pid/status")
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$server_pid/status")

# A normal client alone, then beside 100 connections on the expensive routes,
# with the server's rate limit (a second server, the log to a file). The
# normal client shares the abusers' address here (wrk has no other): no
# limit on connections per address, which would count it among them.
abuse_port=$(free_port)
"$server" --data "$data_dir" --bind "127.0.0.1:$abuse_port" --max-connections-per-address 0 \
    > "$work/abuse-access.log" 2> "$work/abuse.log" &
pids+=("$!")
wait_for_200 "$abuse_port" /api/health "$!" || { cat "$work/abuse.log"; exit 1; }
# A line of 1,000 legal moves: the start position's first move and back.
start_position=c3,d3,e3,f3,c4,d4,e4,c5,d5,c6
first_move=$(curl --silent "http://127.0.0.1:$abuse_port/api/analyse?position=$start_position" |
    sed -n 's/.*"moves":\[{"move":"\([a-h][1-8]\)\([a-h][1-8]\)".*/\1\2 \2\1/p')
read -r there back <<< "$first_move"
line=$(for ((k = 0; k < 500; k++)); do printf '%s,%s,' "$there" "$back"; done)
{
    echo "/api/grade?position=$start_position&moves=${line%,}"
    echo "/api/random?distance=10&count=100"
} > "$work/abuse.paths"
head -200 "$work/paths" > "$work/normal.paths"
run_wrk_one() {  # PORT PATHS CONNECTIONS SECONDS
    wrk -t1 -c"$3" -d"$4"s -s "$source_dir/tests/support/wrk_paths.lua" "http://127.0.0.1:$1" -- "$2" |
        sed -n 's/^answers \([0-9]*\) not_200 \([0-9]*\) .* p99_us \([0-9]*\) per_second \([0-9]*\)$/\1 \2 \3 \4/p'
}
read -r alone_answers alone_not_200 alone_p99 alone_rate < <(run_wrk_one "$abuse_port" "$work/normal.paths" 1 "$seconds")
run_wrk_one "$abuse_port" "$work/abuse.paths" 100 "$((seconds + 2))" > "$work/abuse.wrk" &
abuse_wrk=$!
sleep 1
read -r abused_answers abused_not_200 abused_p99 abused_rate < <(run_wrk_one "$abuse_port" "$work/normal.paths" 1 "$seconds")
wait "$abuse_wrk"
read -r abuser_answers abuser_not_200 abuser_p99 abuser_rate < "$work/abuse.wrk"
abuser_429=$(awk '$5 == 429' "$work/abuse-access.log" | wc -l)
abuse_ok=$(awk -v p="$abused_p99" -v n="$abused_not_200" 'BEGIN { print (p <= 20000 && n == 0) }')

server_rate=$(median < "$work/server.rates")
nginx_rate=$(median < "$work/nginx.rates")
server_p99=$(median < "$work/server.p99")
nginx_p99=$(median < "$work/nginx.p99")
ratio=$(awk -v a="$server_rate" -v b="$nginx_rate" 'BEGIN { printf "%.2f", a / b }')
peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.0f", k / 1024 }')
verdict() { if [[ $1 == 1 ]]; then echo "holds"; else echo "MISSED"; fi; }
ratio_ok=$(awk -v r="$ratio" 'BEGIN { print (r >= 0.8) }')
p99_ok=$(awk -v p="$server_p99" 'BEGIN { print (p <= 5000) }')
memory_ok=$(awk -v m="$peak_kb" 'BEGIN { print (m <= 220 * 1024) }')

echo
echo "answers of /api/analyse, median of $rounds runs of ${seconds}s, 64 connections:"
printf '  %-34s %8s answers/s  p99 %5.2f ms\n' "staircase-server" "$server_rate" "$(awk -v p="$server_p99" 'BEGIN { print p / 1000 }')"
printf '  %-34s %8s answers/s  p99 %5.2f ms\n' "nginx, static file of $answer_bytes bytes" "$nginx_rate" "$(awk -v p="$nginx_p99" 'BEGIN { print p / 1000 }')"
echo "  ratio server/nginx $ratio (bar 0.8: $(verdict "$ratio_ok")); p99 bar 5 ms: $(verdict "$p99_ok")"
echo "1,000 connections: $rate1000 answers/s, p99 $(awk -v p="$p99_1000" 'BEGIN { print p / 1000 }') ms," \
    "$not_200_1000 not 200, $errors_1000 socket errors (wrk's 2 s timeout included);" \
    "server peak memory $peak_mb MB (now $((rss_kb / 1024)) MB; bar 220 MB: $(verdict "$memory_ok"))"
echo "a normal client (1 connection, /api/analyse), ${seconds}s: alone p99 $(awk -v p="$alone_p99" 'BEGIN { print p / 1000 }') ms" \
    "($alone_rate answers/s); beside 100 connections on grade and random p99 $(awk -v p="$abused_p99" 'BEGIN { print p / 1000 }') ms" \
    "($abused_rate answers/s, $abused_not_200 not 200); ratio $(awk -v a="$abused_p99" -v b="$alone_p99" 'BEGIN { printf "%.2f", a / b }');" \
    "bar 20 ms: $(verdict "$abuse_ok")"
echo "  the abusers: $abuser_answers answers ($abuser_rate/s), $abuser_429 of them 429"
echo "$answer_count answers compared with staircase-cli analyse - --json: $same"
echo "answers not 200 or failed on the socket in the 64-connection runs: $failed_answers"

[[ $ratio_ok == 1 && $p99_ok == 1 && $memory_ok == 1 && $abuse_ok == 1 && $same == "the same" && $failed_answers -eq 0 ]]
