// The listening side of the server: accepts connections up to a cap and runs
// one session per connection (keep-alive, timeouts, limits set on Beast's
// parser), and stops gracefully: no new connections, idle ones closed, the
// requests in flight answered.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>
#include <memory>

#include "server/served_table.h"

namespace staircase::server {

struct ServerLimits {
    // From a request's first byte (or the connection's opening) to its
    // complete head.
    std::chrono::milliseconds HeadTimeout{10'000};
    // A kept-alive connection waiting for its next request.
    std::chrono::milliseconds IdleTimeout{30'000};
    // Open connections at most: more are answered 503 and closed at once.
    int64_t MaxConnections = 10'000;
    bool AccessLog = true;
};

class HttpServer {
public:
    // Opens and binds the listening socket at once (raises
    // boost::system::system_error when it cannot), accepting only after Start.
    HttpServer(boost::asio::io_context& context, const boost::asio::ip::tcp::endpoint& endpoint, TableSlot& tables,
               const ServerLimits& limits);
    ~HttpServer();

    // The address and port listened on (the port the system chose for 0).
    boost::asio::ip::tcp::endpoint LocalEndpoint() const;

    void Start();
    // Stops accepting and closes every connection that is not answering a
    // request; those that are close once their answer is written. Safe from
    // any thread.
    void Stop();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace staircase::server
