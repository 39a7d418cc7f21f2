#include "server/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/error.hpp>
#include <string_view>

#include "server/access_log.h"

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

HttpSession::HttpSession(tcp::socket&& socket, std::shared_ptr<ServerState> state)
    : stream_(std::move(socket)), buffer_(HeadBufferBytes), state_(std::move(state)) {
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

void HttpSession::Stop() {
    if (phase_ == Phase::Waiting) {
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
        stream_.expires_after(state_->Limits.IdleTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code error, size_t bytes) {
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
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        const std::string_view head(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        const size_t lineEnd = head.find('\n');
        const size_t lineLength = lineEnd == std::string_view::npos ? head.size() : lineEnd;
        if (lineLength > LongestRequestLine + 1)
            return Refuse(414, "the request line is longer than 8192 bytes");
        return Refuse(431, "the header fields are longer than 16384 bytes");
    }
    if (error) {
        // A connection closed, timed out or stopped between or inside heads
        // is closed without an answer; a head that is no HTTP gets 400.
        if (IsParseError(error) && error != http::error::end_of_stream && error != http::error::partial_message)
            return Refuse(400, "the request is not HTTP/1.1: " + error.message());
        return Close();
    }

    const Request& request = parser_->get();
    method_ = request.method_string();
    target_ = request.target();
    if (request.method_string().size() + request.target().size() + 10 > LongestRequestLine)
        return Refuse(414, "the request line is longer than 8192 bytes");
    if (FieldBytes(request) > MostHeaderBytes) return Refuse(431, "the header fields are longer than 16384 bytes");
    // A body is never read: the routes take their input from the query.
    if (!parser_->is_done()) return Refuse(400, "a request with a body is not taken");
    Answer();
}

void HttpSession::Answer() {
    phase_ = Phase::Answering;
    // One scratch per thread: the analysis and the writer's buffer are made
    // once and used by every request the thread answers.
    thread_local ApiScratch scratch;
    const Request& request = parser_->get();
    const std::shared_ptr<const ServedTable> table = state_->Tables.Get();
    AnswerRequest(request, *table, scratch, response_);
    const bool close = !request.keep_alive() || state_->Stopping.load();
    response_.keep_alive(!close);
    Write(close);
}

void HttpSession::Refuse(unsigned status, std::string_view message) {
    phase_ = Phase::Answering;
    AnswerUnreadable(status, message, response_);
    Write(true);
}

void HttpSession::Write(bool close) {
    stream_.expires_after(state_->Limits.IdleTimeout);
    http::async_write(stream_, response_, [self = shared_from_this(), close](beast::error_code error, size_t) {
        self->OnWritten(error, close);
    });
}

void HttpSession::OnWritten(beast::error_code error, bool close) {
    if (state_->Limits.AccessLog) {
        const auto took = std::chrono::steady_clock::now() - headRead_;
        WriteAccessLine({address_, method_.empty() ? std::string_view("-") : std::string_view(method_),
                         target_.empty() ? std::string_view("-") : std::string_view(target_), response_.result_int(),
                         response_.body().size(),
                         std::chrono::duration_cast<std::chrono::microseconds>(took).count()});
    }
    if (error) return Close();
    ++requests_;
    if (close) return DrainAndClose();
    parser_.reset();
    ReadHead();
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
