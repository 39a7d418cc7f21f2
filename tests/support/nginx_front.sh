# Shell helpers (sourced) for running Debian's nginx in front of
# staircase-server without root-owned paths: a free loopback port, waiting
# for an answer, the shipped sample configuration turned into one for
# loopback ports, and nginx started with its own prefix in a scratch folder.

# free_port: prints a loopback TCP port nothing listens on.
free_port() {
    local port
    while true; do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null; then
            echo "$port"
            return
        fi
    done
}

# http_status PORT PATH: the status of a GET on 127.0.0.1:PORT (HTTP/1.0, so
# the connection ends with the answer), or nothing if none comes.
http_status() {
    local line
    { exec 3<> "/dev/tcp/127.0.0.1/$1"; } 2> /dev/null || return 0
    printf 'GET %s HTTP/1.0\r\nHost: localhost\r\n\r\n' "$2" >&3
    IFS= read -r -t 5 line <&3 || true
    exec 3<&-
    line=${line%$'\r'}
    echo "${line#* }" | cut -d' ' -f1
}

# http_headers PORT PATH: the head of a GET's answer, one header a line.
http_headers() {
    { exec 3<> "/dev/tcp/127.0.0.1/$1"; } 2> /dev/null || return 0
    printf 'GET %s HTTP/1.0\r\nHost: localhost\r\n\r\n' "$2" >&3
    local line
    while IFS= read -r -t 5 line <&3; do
        line=${line%$'\r'}
        [[ -z "$line" ]] && break
        echo "$line"
    done
    exec 3<&-
}

# wait_for_200 PORT PATH PID: waits until the GET answers 200 (the process PID
# still running), at most about 120 s (a table loads in seconds; a loaded
# machine is slower).
wait_for_200() {
    local tries
    for ((tries = 0; tries < 1200; tries++)); do
        [[ $(http_status "$1" "$2") == 200 ]] && return 0
        kill -0 "$3" 2> /dev/null || { echo "process $3 ended before it answered on port $1" >&2; return 1; }
        sleep 0.1
    done
    echo "no answer 200 to $2 on port $1" >&2
    return 1
}

# site_from_sample SAMPLE OUT LISTEN_PORT CACHE_DIR UNLIMITED SERVER_PORT...:
# the sample site configuration with nginx on 127.0.0.1:LISTEN_PORT (IPv4
# loopback only), its cache in CACHE_DIR, the client address UNLIMITED (or
# none, given as "") left out of the limits per client, and the upstream's
# servers on the given loopback ports; fails if the sample no longer has the
# lines it changes.
site_from_sample() {
    local sample=$1 out=$2 listen=$3 cache=$4 unlimited=$5
    shift 5
    local servers="" port
    for port in "$@"; do
        servers+="${servers:+\\n}    server 127.0.0.1:$port max_fails=1 fail_timeout=10s;"
    done
    grep -q '^    server 127\.0\.0\.1:8081 ' "$sample" && grep -q '^    server 127\.0\.0\.1:8082 ' "$sample" &&
        grep -q '^    listen 80;$' "$sample" && grep -q '^    listen \[::\]:80;$' "$sample" &&
        grep -q '^proxy_cache_path /var/cache/nginx/staircase ' "$sample" &&
        grep -q '^geo \$staircase_unlimited {$' "$sample" ||
        { echo "$sample lacks a line that site_from_sample replaces" >&2; return 1; }
    sed -e "/^    server 127\.0\.0\.1:8082 /d" \
        -e "s|^    server 127\.0\.0\.1:8081 .*|$servers|" \
        -e "s|^    listen 80;|    listen 127.0.0.1:$listen;|" \
        -e '/^    listen \[::\]:80;/d' \
        -e "s|^proxy_cache_path /var/cache/nginx/staircase |proxy_cache_path $cache |" \
        -e "/^geo \\\$staircase_unlimited {\$/a\\
${unlimited:+    $unlimited 1;}" \
        "$sample" > "$out"
}

# start_nginx PREFIX SITE...: writes PREFIX/nginx.conf that includes the
# site files and starts nginx in the foreground of a background job; sets
# NGINX_PID. Run as root its workers are www-data, which then owns PREFIX.
start_nginx() {
    local prefix=$1
    shift
    mkdir -p "$prefix/temp"
    local user_line="" site includes=""
    for site in "$@"; do
        includes+="    include $site;"$'\n'
    done
    if [[ $EUID -eq 0 ]]; then
        user_line="user www-data;"
        chmod 755 "$prefix"
        chown -R www-data "$prefix"
    fi
    cat > "$prefix/nginx.conf" <<CONF
$user_line
worker_processes 2;
pid $prefix/nginx.pid;
error_log $prefix/error.log warn;
events {
    worker_connections 4096;
}
http {
    default_type application/octet-stream;
    log_format upstreams '\$status \$upstream_addr \$upstream_status \$upstream_cache_status';
    access_log $prefix/access.log upstreams;
    client_body_temp_path $prefix/temp/body;
    proxy_temp_path $prefix/temp/proxy;
    fastcgi_temp_path $prefix/temp/fastcgi;
    uwsgi_temp_path $prefix/temp/uwsgi;
    scgi_temp_path $prefix/temp/scgi;
$includes}
CONF
    nginx -p "$prefix" -c "$prefix/nginx.conf" -t -q || return 1
    nginx -p "$prefix" -c "$prefix/nginx.conf" -g 'daemon off;' &
    NGINX_PID=$!
}
