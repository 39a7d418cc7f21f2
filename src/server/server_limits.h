// What the operator sets on the command line about connections, timeouts,
// the work clients may ask for and how long answers may be kept.
#pragma once

#include <chrono>
#include <cstdint>

namespace staircase::server {

struct ServerLimits {
    // From a request's first byte (or the connection's opening) to its
    // complete head.
    std::chrono::milliseconds HeadTimeout{10'000};
    // A kept-alive connection waiting for its next request.
    std::chrono::milliseconds IdleTimeout{30'000};
    // Open connections at most. At the cap the longest idle kept-alive
    // connection is closed to make room; with none idle, the new one is
    // answered 503 and closed at once.
    int64_t MaxConnections = 10'000;
    // Open connections from one client address at most (0: no limit, for a
    // server behind a proxy, where every client has the proxy's address).
    int64_t MaxConnectionsPerAddress = 64;
    // Work units one address may spend per second on the expensive routes
    // (grade and random; see RequestCost), with twice that as a burst; more
    // is answered 429. 0: no limit.
    int64_t WorkPerSecond = 200;
    // How long caches may keep an answer before they ask again with its ETag.
    int64_t CacheMaxAge = 60;
    bool AccessLog = true;
};

}  // namespace staircase::server
