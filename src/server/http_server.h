// The listening side of the server: accepts connections up to a cap and runs
// one session per connection (keep-alive, timeouts, limits set on Beast's
// parser), and stops gracefully: no new connections, idle ones closed, the
// requests in flight answered.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>

#include "server/access_log.h"
#include "server/served_table.h"
#include "server/server_limits.h"

namespace staircase::server {

class HttpServer {
public:
    // Opens and binds the listening socket at once (raises
    // boost::system::system_error when it cannot), accepting only after Start
    // (the table may be put into `tables` meanwhile). `log` may be null.
    HttpServer(boost::asio::io_context& context, const boost::asio::ip::tcp::endpoint& endpoint, TableSlot& tables,
               const ServerLimits& limits, AccessLog* log);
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
