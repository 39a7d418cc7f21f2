#include "server/http_session.h"

#include <unistd.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/error.hpp>
#include <algorithm>
#include <charconv>
#include <string_view>

#include "server/access_log.h"
#include "server/work_limiter.h"

namespace staircase::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

// Longer than any head the parser takes, so that its own header limit is
// what stops a long head.
constexpr size_t HeadBufferBytes = 64 * 1024;
// A stopping server gives a head that has begun this long to be finished.
constexpr std::chrono::milliseconds HeadGraceOnStop{500};
// How long the rest of a refused request is read and dropped.
constexpr std::chrono::milliseconds DrainTime{500};

// What a request that could not be read gets, by the parser's complaint.
bool IsParseError(const beast::error_code& error) {
    return error.category() == http::make_error_code(http::error::bad_target).category();
}

// The parser's limit covers the request line and the header fields
// together; which of the two was too long is told apart afterwards.
size_t FieldBytes(const Request& request) {
    size_t bytes = 0;
    for (const auto& field : request) bytes += field.name_string().size() + 2 + field.value().size() + 2;
    return bytes;
}

}  // namespace

HttpSession::HttpSession(tcp::socket&& socket, std::shared_ptr<ServerState> state, const AddressKey& address)
    : stream_(std::move(socket)), buffer_(HeadBufferBytes), state_(std::move(state)), addressKey_(address),
      hold_(stream_.get_executor()) {
    beast::error_code error;
    const tcp::endpoint peer = stream_.socket().remote_endpoint(error);
    address_ = error ? "-" : peer.address().to_string();
}

HttpSession::~HttpSession() {
    {
        const std::lock_guard lock(state_->SessionsMutex);
        state_->Sessions.erase(this);
    }
    state_->OpenConnections.fetch_sub(1);
    state_->ReleaseAddressSlot(addressKey_);
}

void HttpSession::Start() {
    {
        const std::lock_guard lock(state_->SessionsMutex);
        state_->Sessions.emplace(this, weak_from_this());
    }
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHead(); });
}

void HttpSession::PostStop() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->Stop(); });
}

void HttpSession::PostEvict() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
        if (self->phase_ == Phase::Waiting) self->stream_.cancel();
        if (self->phase_ == Phase::Holding) self->hold_.cancel();
    });
}

void HttpSession::Stop() {
    if (phase_ == Phase::Holding) {
        hold_.cancel();
    } else if (phase_ == Phase::Waiting) {
        stream_.cancel();
    } else if (phase_ == Phase::Reading) {
        if (buffer_.size() == 0 && (!parser_ || !parser_->got_some()))
            stream_.cancel();
        else
            stream_.expires_after(HeadGraceOnStop);
    }
}

void HttpSession::ReadHead() {
    if (state_->Stopping.load()) return Close();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(LongestRequestLine + MostHeaderBytes + 4));
    // A kept-alive connection waits for its next request's first bytes
    // within the idle timeout; the head then has the head timeout.
    if (requests_ > 0 && buffer_.size() == 0) {
        phase_ = Phase::Waiting;
        idleSince_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        stream_.expires_after(state_->Limits.IdleTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code error, size_t bytes) {
                                    self->idleSince_.store(0, std::memory_order_relaxed);
                                    if (error) return self->Close();
                                    self->buffer_.commit(bytes);
                                    self->ReadRestOfHead();
                                });
        return;
    }
    ReadRestOfHead();
}

void HttpSession::ReadRestOfHead() {
    phase_ = Phase::Reading;
    stream_.expires_after(state_->Limits.HeadTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->OnHead(error); });
}

void HttpSession::OnHead(beast::error_code error) {
    headRead_ = std::chrono::steady_clock::now();
    method_.clear();
    target_.clear();
    const std::string_view received(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    const bool rawHead = received.starts_with("HEAD ");
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        // The parser takes the request line, then field after field, out of
        // the buffer as it reads them: once it has the line, the fields are
        // what is too long; before, the line is when no line break ends it
        // within the limit.
        const Request& partial = parser_->get();
        const bool lineRead = !partial.target().empty();
        const size_t lineEnd = received.find('\n');
        const bool lineTooLong =
            lineRead ? partial.method_string().size() + partial.target().size() + 10 > LongestRequestLine
                     : (lineEnd == std::string_view::npos ? received.size() : lineEnd) > LongestRequestLine + 1;
        const bool head = lineRead ? partial.method() == http::verb::head : rawHead;
        if (lineTooLong) return Refuse(414, "the request line is longer than 8192 bytes", head);
        return Refuse(431, "the header fields are longer than 16384 bytes", head);
    }
    if (error) {
        // A connection closed, timed out or stopped between or inside heads
        // is closed without an answer; a head that is no HTTP gets 400.
        if (IsParseError(error) && error != http::error::end_of_stream && error != http::error::partial_message)
            return Refuse(400, "the request is not HTTP/1.1: " + error.message(), rawHead);
        return Close();
    }

    const Request& request = parser_->get();
    method_ = request.method_string();
    target_ = request.target();
    const bool head = request.method() == http::verb::head;
    if (request.method_string().size() + request.target().size() + 10 > LongestRequestLine)
        return Refuse(414, "the request line is longer than 8192 bytes", head);
    if (FieldBytes(request) > MostHeaderBytes)
        return Refuse(431, "the header fields are longer than 16384 bytes", head);
    // HTTP/1.1 names its host once; two could be read differently by a
    // proxy in front and by this server.
    const size_t hosts = request.count(http::field::host);
    if (hosts > 1 || (hosts == 0 && request.version() >= 11))
        return Refuse(400, "an HTTP/1.1 request names exactly one Host", head);
    // Any transfer coding announces a body, whose end this server would
    // otherwise guess; a body is never read: the routes take their input
    // from the query.
    if (request.count(http::field::transfer_encoding) > 0)
        return Refuse(400, "a request with a body is not taken (Transfer-Encoding)", head);
    if (!parser_->is_done()) return Refuse(400, "a request with a body is not taken", head);
    Answer();
}

void HttpSession::Answer() {
    phase_ = Phase::Answering;
    // One scratch per thread: the analysis and the writer's buffer are made
    // once and used by every request the thread answers.
    thread_local ApiScratch scratch;
    const Request& request = parser_->get();
    const std::shared_ptr<const ServedTable> table = state_->Tables.Get();
    try {
        AddressGate gate(state_->Work, addressKey_);
        AnswerRequest(request, {*table, scratch, state_->Facts, state_->Limits.CacheMaxAge, &gate}, response_);
    } catch (const std::exception& failure) {
        // A fault of this server's own: the client is told, the connection
        // ends, and every other connection goes on.
        std::string line = "staircase-server: internal error answering ";
        AppendEscaped(request.target(), 300, line);
        line.append(": ").append(failure.what()).append(1, '\n');
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        return Refuse(500, "internal error", request.method() == http::verb::head);
    }
    const bool close = !request.keep_alive() || state_->Stopping.load();
    response_.keep_alive(!close);
    Write(close);
}

void HttpSession::Refuse(unsigned status, std::string_view message, bool head) {
    phase_ = Phase::Answering;
    AnswerUnreadable(status, message, head, response_);
    Write(true);
}

void HttpSession::Write(bool close) {
    stream_.expires_after(state_->Limits.IdleTimeout);
    http::async_write(stream_, response_, [self = shared_from_this(), close](beast::error_code error, size_t) {
        self->OnWritten(error, close);
    });
}

void HttpSession::OnWritten(beast::error_code error, bool close) {
    if (state_->Log != nullptr) {
        const auto took = std::chrono::steady_clock::now() - headRead_;
        state_->Log->Write({address_, method_.empty() ? std::string_view("-") : std::string_view(method_),
                         target_.empty() ? std::string_view("-") : std::string_view(target_), response_.result_int(),
                         response_.body().size(),
                         std::chrono::duration_cast<std::chrono::microseconds>(took).count()});
    }
    if (error) return Close();
    ++requests_;
    if (close) return DrainAndClose();
    parser_.reset();
    if (response_.result() == http::status::too_many_requests) {
        const auto retry = response_.find(http::field::retry_after);
        int64_t seconds = 1;
        if (retry != response_.end())
            std::from_chars(retry->value().data(), retry->value().data() + retry->value().size(), seconds);
        const auto most = std::chrono::duration_cast<std::chrono::seconds>(state_->Limits.IdleTimeout);
        return HoldThenRead(std::min(std::chrono::seconds(seconds), most));
    }
    ReadHead();
}

void HttpSession::HoldThenRead(std::chrono::seconds time) {
    phase_ = Phase::Holding;
    // As good as idle: at a connection cap it may be closed for another.
    idleSince_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    hold_.expires_after(time);
    hold_.async_wait([self = shared_from_this()](beast::error_code error) {
        self->idleSince_.store(0, std::memory_order_relaxed);
        if (error || self->state_->Stopping.load()) return self->Close();
        self->ReadHead();
    });
}

void HttpSession::DrainAndClose() {
    phase_ = Phase::Closing;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(DrainTime);
    Drain();
}

void HttpSession::Drain() {
    stream_.async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) return self->Close();
        self->Drain();
    });
}

void HttpSession::Close() {
    phase_ = Phase::Closing;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

}  // namespace staircase::server
