// staircase-server: the distance table on the network, answering the tool's
// questions as JSON over HTTP/1.1 (Boost.Beast), and serving the web
// explorer's page.
#include <sys/resource.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "server/access_log.h"
#include "server/http_server.h"
#include "server/server_options.h"
#include "server/served_table.h"
#include "server/table_reloader.h"

namespace {

using namespace staircase::server;
namespace asio = boost::asio;

int Fail(const std::string& message, int status) {
    std::cerr << "staircase-server: " << staircase::cli::OneLine(message) << '\n';
    return status;
}

// Room for every connection the cap allows, as far as the system's hard
// limit on open files goes: a connection beyond it is refused by accept,
// which the listener survives, but never counted wrongly.
void RaiseOpenFileLimit(int64_t connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(connections) + 64;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Ends the process with status 0 if the graceful stop has not finished in
// time: a client that does not read its answer cannot hold the stop up.
class StopDeadline {
public:
    ~StopDeadline() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        if (thread_.joinable()) thread_.join();
    }
    void Arm(std::chrono::milliseconds time) {
        thread_ = std::thread([this, time] {
            std::unique_lock lock(mutex_);
            if (finished_.wait_for(lock, time, [this] { return done_; })) return;
            std::_Exit(0);
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

int Run(int argc, char** argv) {
    StartRequest start;
    try {
        start = ReadServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const staircase::cli::UsageError& error) {
        return Fail(error.what(), 2);
    }
    if (start.What == StartRequest::Kind::Help) return std::cout << ServerHelp(), 0;
    if (start.What == StartRequest::Kind::Version) return std::cout << ServerVersion(), 0;
    const ServerOptions& options = start.Options;
    RaiseOpenFileLimit(options.Limits.MaxConnections);

    // The address first: a port in use is said at once, not after the
    // table's load.
    AccessLog log(STDOUT_FILENO);
    TableSlot tables(nullptr);
    asio::io_context context(options.Threads);
    std::unique_ptr<HttpServer> server;
    try {
        server = std::make_unique<HttpServer>(context, options.Bind, tables, options.Limits,
                                              options.Limits.AccessLog ? &log : nullptr);
    } catch (const boost::system::system_error& error) {
        std::string address = options.Bind.address().to_string();
        if (options.Bind.address().is_v6()) address = '[' + address + ']';
        return Fail("cannot listen on " + address + ':' + std::to_string(options.Bind.port()) + ": " +
                        error.code().message(),
                    1);
    }
    try {
        tables.Put(LoadServedTable(options.DataDir));
    } catch (const staircase::cli::CommandFailure& failure) {
        return Fail(failure.what(), 1);
    }
    TableReloader reloader(tables, options.DataDir, [&log](std::string_view line) { log.Notice(line); });
    StopDeadline deadline;

    asio::signal_set signals(context, SIGINT, SIGTERM, SIGHUP);
    std::function<void()> awaitSignal = [&] {
        signals.async_wait([&](const boost::system::error_code& error, int signal) {
            if (error) return;
            if (signal == SIGHUP) {
                reloader.Request();
                return awaitSignal();
            }
            deadline.Arm(std::chrono::milliseconds(950));
            server->Stop();
            signals.cancel();
        });
    };
    awaitSignal();
    server->Start();

    const auto endpoint = server->LocalEndpoint();
    std::string address = endpoint.address().to_string();
    if (endpoint.address().is_v6()) address = '[' + address + ']';
    log.Notice("staircase-server: listening on http://" + address + ':' + std::to_string(endpoint.port()) + "/ with " +
               std::to_string(options.Threads) + (options.Threads == 1 ? " thread\n" : " threads\n"));

    std::vector<std::thread> threads;
    for (int k = 1; k < options.Threads; ++k) threads.emplace_back([&context] { context.run(); });
    context.run();
    for (std::thread& thread : threads) thread.join();
    // What the log still holds is written if its reader takes it soon; a
    // reload under way is abandoned: the process ends here, without
    // waiting on either.
    log.Finish(std::chrono::milliseconds(300));
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard output (the access log's reader gone) or a client
    // gone must not end the server; both are seen as failed writes.
    std::signal(SIGPIPE, SIG_IGN);
    return Run(argc, argv);
}
