#include "server/http_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <string>
#include <vector>

#include "server/http_date.h"
#include "server/http_session.h"
#include "server/server_state.h"

namespace staircase::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

// After a failed accept that a spare descriptor cannot help (the system's
// own table full, say) the listener waits this long before it tries again,
// instead of spinning.
constexpr std::chrono::milliseconds AcceptPause{100};

// A connection refused before its request is read is told why at once,
// without waiting on the client; what does not fit into the socket's buffer
// is not sent.
void RefuseConnection(tcp::socket& socket, std::string_view message) {
    std::string answer = "HTTP/1.1 503 Service Unavailable\r\nDate: ";
    answer.append(HttpDateNow());
    const std::string body = "{\"error\":\"" + std::string(message) + "\"}";
    answer.append(
        "\r\nContent-Type: application/json; charset=utf-8\r\n"
        "Retry-After: 1\r\n"
        "Cache-Control: no-store\r\n"
        "X-Content-Type-Options: nosniff\r\n"
        "Access-Control-Allow-Origin: *\r\n"
        "Connection: close\r\n"
        "Content-Length: ");
    answer.append(std::to_string(body.size())).append("\r\n\r\n").append(body);
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(answer), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

}  // namespace

struct HttpServer::State : ServerState {
    State(asio::io_context& context, TableSlot& tables, const ServerLimits& limits, AccessLog* log)
        : ServerState(tables, limits, log), Context(context), Strand(asio::make_strand(context)), Acceptor(Strand),
          Pause(Strand), Spare(OpenSpare()) {}
    ~State() {
        if (Spare >= 0) ::close(Spare);
    }

    // A descriptor held in reserve: when the process has no descriptor left,
    // it is given up for a moment to accept the waiting client and tell it
    // 503, instead of leaving it waiting unanswered.
    static int OpenSpare() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

    void Accept(const std::shared_ptr<State>& self) {
        Acceptor.async_accept(asio::make_strand(Context), [self](beast::error_code error, tcp::socket socket) {
            self->OnAccept(self, error, std::move(socket));
        });
    }

    void OnAccept(const std::shared_ptr<State>& self, beast::error_code error, tcp::socket socket) {
        if (Stopping.load() || error == asio::error::operation_aborted) return;
        if (error) {
            if ((error == asio::error::no_descriptors || error == asio::error::no_buffer_space) && Spare >= 0)
                return RefuseWithTheSpare(self);
            Pause.expires_after(AcceptPause);
            Pause.async_wait([self](beast::error_code waited) {
                if (!waited && !self->Stopping.load()) self->Accept(self);
            });
            return;
        }
        Admit(std::move(socket));
        Accept(self);
    }

    void RefuseWithTheSpare(const std::shared_ptr<State>& self) {
        ::close(Spare);
        Spare = -1;
        beast::error_code error;
        Acceptor.non_blocking(true, error);
        tcp::socket socket(Context);
        Acceptor.accept(socket, error);
        if (!error) RefuseConnection(socket, "too many open connections");
        Acceptor.non_blocking(false, error);
        Spare = OpenSpare();
        Accept(self);
    }

    // Opens a session for the new connection, or refuses it: its address
    // over its share, or the cap reached with no idle connection to close.
    void Admit(tcp::socket socket) {
        beast::error_code error;
        const tcp::endpoint peer = socket.remote_endpoint(error);
        if (error) return;
        const AddressKey address = KeyOf(peer.address());
        // An address at its share makes room among its own idle
        // connections (a proxy's pool of kept-alive ones, say).
        if (!TakeAddressSlot(address)) {
            if (!CloseLongestIdle(&address))
                return RefuseConnection(socket, "too many open connections from this address");
            TakeAddressSlotAnyway(address);
        }
        if (OpenConnections.load() >= Limits.MaxConnections && !CloseLongestIdle(nullptr)) {
            ReleaseAddressSlot(address);
            return RefuseConnection(socket, "too many open connections");
        }
        OpenConnections.fetch_add(1);
        std::make_shared<HttpSession>(std::move(socket), shared_from_state(), address)->Start();
    }

    std::shared_ptr<ServerState> shared_from_state() { return std::static_pointer_cast<ServerState>(Self.lock()); }

    // The kept-alive connection idle the longest (from `address` only, if
    // given), told to close; false when none is idle.
    bool CloseLongestIdle(const AddressKey* address) {
        std::shared_ptr<HttpSession> oldest;
        int64_t oldestSince = 0;
        {
            const std::lock_guard lock(SessionsMutex);
            for (const auto& [session, weak] : Sessions) {
                const int64_t since = session->IdleSince();
                if (address != nullptr && session->Address() != *address) continue;
                if (since != 0 && (oldestSince == 0 || since < oldestSince))
                    if (auto open = weak.lock()) oldest = std::move(open), oldestSince = since;
            }
        }
        if (!oldest) return false;
        oldest->PostEvict();
        return true;
    }

    asio::io_context& Context;
    asio::strand<asio::io_context::executor_type> Strand;
    tcp::acceptor Acceptor;
    asio::steady_timer Pause;
    int Spare;
    std::weak_ptr<State> Self;
};

HttpServer::HttpServer(asio::io_context& context, const tcp::endpoint& endpoint, TableSlot& tables,
                       const ServerLimits& limits, AccessLog* log)
    : state_(std::make_shared<State>(context, tables, limits, log)) {
    state_->Self = state_;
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
