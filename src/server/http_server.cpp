#include "server/http_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <vector>

#include "server/http_session.h"
#include "server/server_state.h"

namespace staircase::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

// What a connection beyond the cap gets before it is closed.
constexpr std::string_view TooManyConnections =
    "HTTP/1.1 503 Service Unavailable\r\n"
    "Content-Type: application/json; charset=utf-8\r\n"
    "Content-Length: 38\r\n"
    "Retry-After: 1\r\n"
    "Cache-Control: no-store\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Connection: close\r\n"
    "\r\n"
    "{\"error\":\"too many open connections\"}\n";

// After a failed accept (no descriptors left, say) the listener waits this
// long before it tries again, instead of spinning.
constexpr std::chrono::milliseconds AcceptPause{100};

}  // namespace

struct HttpServer::State : ServerState {
    State(asio::io_context& context, TableSlot& tables, const ServerLimits& limits)
        : ServerState(tables, limits), Context(context), Strand(asio::make_strand(context)), Acceptor(Strand),
          Pause(Strand) {}

    void Accept(const std::shared_ptr<State>& self) {
        Acceptor.async_accept(asio::make_strand(Context), [self](beast::error_code error, tcp::socket socket) {
            self->OnAccept(self, error, std::move(socket));
        });
    }

    void OnAccept(const std::shared_ptr<State>& self, beast::error_code error, tcp::socket socket) {
        if (Stopping.load() || error == asio::error::operation_aborted) return;
        if (error) {
            Pause.expires_after(AcceptPause);
            Pause.async_wait([self](beast::error_code waited) {
                if (!waited && !self->Stopping.load()) self->Accept(self);
            });
            return;
        }
        if (OpenConnections.load() >= Limits.MaxConnections) {
            // Told at once without waiting on the client; what does not fit
            // into the socket's buffer is not sent.
            beast::error_code ignored;
            socket.non_blocking(true, ignored);
            socket.write_some(asio::buffer(TooManyConnections), ignored);
            socket.close(ignored);
        } else {
            OpenConnections.fetch_add(1);
            std::make_shared<HttpSession>(std::move(socket), self)->Start();
        }
        Accept(self);
    }

    asio::io_context& Context;
    asio::strand<asio::io_context::executor_type> Strand;
    tcp::acceptor Acceptor;
    asio::steady_timer Pause;
};

HttpServer::HttpServer(asio::io_context& context, const tcp::endpoint& endpoint, TableSlot& tables,
                       const ServerLimits& limits)
    : state_(std::make_shared<State>(context, tables, limits)) {
    tcp::acceptor& acceptor = state_->Acceptor;
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() = default;

tcp::endpoint HttpServer::LocalEndpoint() const { return state_->Acceptor.local_endpoint(); }

void HttpServer::Start() {
    asio::dispatch(state_->Strand, [state = state_] { state->Accept(state); });
}

void HttpServer::Stop() {
    if (state_->Stopping.exchange(true)) return;
    asio::post(state_->Strand, [state = state_] {
        beast::error_code ignored;
        state->Acceptor.close(ignored);
        state->Pause.cancel();
    });
    std::vector<std::shared_ptr<HttpSession>> sessions;
    {
        const std::lock_guard lock(state_->SessionsMutex);
        for (const auto& [session, weak] : state_->Sessions)
            if (auto open = weak.lock()) sessions.push_back(std::move(open));
    }
    for (const auto& session : sessions) session->PostStop();
}

}  // namespace staircase::server
