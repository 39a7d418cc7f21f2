-- wrk script: GET requests whose paths come in turn from a file, one path a
-- line (each thread starts at its own place in the list), and a count of the
-- answers whose status is not 200; at the end one line with the answers,
-- the failures, the 99th percentile of the latency and the answers a second.
--   wrk ... -s wrk_paths.lua URL -- PATHS_FILE
local threads = {}
local next_id = 0

function setup(thread)
    thread:set("id", next_id)
    next_id = next_id + 1
    table.insert(threads, thread)
end

function init(args)
    paths = {}
    for line in io.lines(args[1]) do
        if line ~= "" then
            paths[#paths + 1] = line
        end
    end
    at = (id * 7919) % #paths
    not_ok = 0
end

function request()
    at = at % #paths + 1
    return wrk.format("GET", paths[at])
end

function response(status, headers, body)
    if status ~= 200 then
        not_ok = not_ok + 1
    end
end

function done(summary, latency, requests)
    local not_ok_total = 0
    for _, thread in ipairs(threads) do
        not_ok_total = not_ok_total + thread:get("not_ok")
    end
    local errors = summary.errors
    io.write(string.format(
        "answers %d not_200 %d connect %d read %d write %d timeout %d p99_us %d per_second %.0f\n",
        summary.requests, not_ok_total, errors.connect, errors.read, errors.write, errors.timeout,
        latency:percentile(99), summary.requests / (summary.duration / 1e6)))
end
