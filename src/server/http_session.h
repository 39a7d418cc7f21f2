// One connection: requests read one after another (keep-alive, pipelined
// ones in order), each head within the head timeout, the next request
// awaited within the idle timeout, each answered from the table current
// when its head was read.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/http_answer.h"
#include "server/server_state.h"

namespace staircase::server {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // Takes the connection counted in `state`'s totals and for `address`;
    // gives both back when it ends.
    HttpSession(boost::asio::ip::tcp::socket&& socket, std::shared_ptr<ServerState> state, const AddressKey& address);
    ~HttpSession();

    void Start();
    // When the server stops: a connection waiting for a request closes at
    // once, one receiving a head gets a short while to finish it, one being
    // answered finishes its answer and then closes. Safe from any thread.
    void PostStop();
    // When the connection cap is reached: closes the connection if it is
    // still waiting idle for its next request. Safe from any thread.
    void PostEvict();
    // Since when (steady clock, nanoseconds) it waits idle for its next
    // request; 0 while it is reading, answering or new.
    int64_t IdleSince() const { return idleSince_.load(std::memory_order_relaxed); }
    const AddressKey& Address() const { return addressKey_; }

private:
    void Stop();
    enum class Phase { Waiting, Reading, Answering, Holding, Closing };

    void ReadHead();
    void ReadRestOfHead();
    void OnHead(boost::beast::error_code error);
    void Answer();
    // Writes an answer that ends the connection.
    void Refuse(unsigned status, std::string_view message, bool head);
    void Write(bool close);
    void OnWritten(boost::beast::error_code error, bool close);
    // Closes after the answer: no more is sent, what the client still sends
    // is read and dropped for a moment, so that the answer is not lost to a
    // reset.
    void DrainAndClose();
    // After a 429: the connection is held, its next request unread, until
    // the client may ask again, so that a client over its share costs
    // nothing while it waits.
    void HoldThenRead(std::chrono::seconds time);
    void Drain();
    void Close();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    Response response_;
    std::shared_ptr<ServerState> state_;
    const AddressKey addressKey_;
    std::atomic<int64_t> idleSince_{0};
    std::string address_;
    std::string method_;  // for the access log of an answer after the parser is gone
    std::string target_;
    Phase phase_ = Phase::Waiting;
    uint64_t requests_ = 0;
    std::chrono::steady_clock::time_point headRead_;
    boost::asio::steady_timer hold_;
    char drain_[512];
};

}  // namespace staircase::server
