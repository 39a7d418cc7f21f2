// The server under faults: malformed and random requests, slow clients,
// a connection cap, a damaged table on reload, a stop in the middle of a load
// run, and a start without a usable table or address.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "http_client.h"
#include "run_cli.h"
#include "served_table_fixture.h"
#include "server_process.h"
#include "table/data_file.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string SharedFolder() { return SharedTableFolder().Path().string(); }

std::string Get(const std::string& target) { return "GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"; }

// Malformed and random requests: valid ones cut, with bytes flipped, put in
// or repeated, long fields, odd methods and versions, and plain noise.
std::string MalformedRequest(std::mt19937_64& random) {
    static const std::vector<std::string> seeds = {
        Get("/api/analyse?position=44989"),
        Get("/api/grade?position=93609&moves=g5h5,h5g5"),
        Get("/api/random?distance=3&count=4&seed=1"),
        Get("/?p=c3,d3"),
        "HEAD /api/stats HTTP/1.1\r\nHost: x\r\nIf-None-Match: \"a\", W/\"b\"\r\n\r\n",
        "GET /api/solve?position=h5%2Cg6 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n",
        "POST /api/health HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc",
        "GET /api/health HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
    };
    auto below = [&](size_t bound) { return static_cast<size_t>(random() % bound); };
    std::string request = seeds[below(seeds.size())];
    const int kind = static_cast<int>(below(8));
    if (kind == 0) {  // noise
        request.resize(below(600));
        for (char& c : request) c = static_cast<char>(random());
        return request;
    }
    const int changes = 1 + static_cast<int>(below(6));
    for (int k = 0; k < changes && !request.empty(); ++k) {
        const size_t at = below(request.size());
        switch (below(7)) {
            case 0: request[at] = static_cast<char>(random()); break;
            case 1: request.insert(at, 1, static_cast<char>(random())); break;
            case 2: request.erase(at, 1 + below(8)); break;
            case 3: request.resize(at); break;
            case 4: request.insert(at, std::string(1 + below(20000), "a%\r\n:\0 "[below(7)])); break;
            case 5: request.insert(at, request.substr(at, below(200))); break;
            default: request.insert(at, "%" + std::string(1, "0g\0%"[below(4)])); break;
        }
    }
    if (kind == 1) request += request;  // two in a row, or more
    return request;
}

TEST(ServerFaults, TenThousandMalformedRequestsAreAnsweredOrClosed) {
    ServerProcess server({"--data", SharedFolder(), "--quiet", "--head-timeout", "2"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    constexpr int Requests = 10'000;
    constexpr int Clients = 4;
    std::atomic<int> unfinished = 0, answered = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&, c] {
            std::mt19937_64 random(1000 + c);
            for (int k = c; k < Requests; k += Clients) {
                const std::string request = MalformedRequest(random);
                const RawExchange exchange = ExchangeRaw(server.Port(), request, std::chrono::seconds(10));
                if (!exchange.Closed) ++unfinished;
                if (StatusOf(exchange.Received) != 0) ++answered;
            }
        });
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(unfinished, 0);
    EXPECT_GT(answered, 0);
    EXPECT_FALSE(server.Ended()) << server.Errors();
    const HttpReply after = Fetch(server.Port(), "/api/analyse?position=44989");
    EXPECT_EQ(after.Status, 200);
    EXPECT_NE(after.Body.find("\"distance\":0"), std::string::npos);
}

// A connection that has sent part of a head and waits: it must not hold up
// anyone else, and is closed when its time for the head is up.
class HalfHead {
public:
    HalfHead(asio::io_context& context, unsigned short port) : socket_(context) {
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        asio::write(socket_, asio::buffer(std::string("GET /api/analyse?position=44989 HTTP/1.1\r\nHost: x\r\n")));
    }
    // Whether the server has closed the connection (a read sees its end).
    bool ClosedByServer() {
        socket_.non_blocking(true);
        char byte;
        beast::error_code error;
        socket_.read_some(asio::buffer(&byte, 1), error);
        return error && error != asio::error::would_block;
    }

private:
    tcp::socket socket_;
};

TEST(ServerFaults, SlowClientsDelayNoOneAndAreClosedAtTheHeadTimeout) {
    // Many clients: no limit per address, which all of them share here.
    ServerProcess server({"--data", SharedFolder(), "--quiet", "--head-timeout", "2", "--idle-timeout", "2",
                          "--max-connections-per-address", "0"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    asio::io_context context;
    std::vector<std::unique_ptr<HalfHead>> slow;
    for (int k = 0; k < 500; ++k) slow.push_back(std::make_unique<HalfHead>(context, server.Port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    HttpConnection normal(server.Port());
    auto lastAnswer = Clock::now();
    for (int k = 0; k < 5; ++k) {
        const auto start = Clock::now();
        const HttpReply reply = normal.Send("/api/analyse?position=44989");
        const auto took = Clock::now() - start;
        EXPECT_EQ(reply.Status, 200);
        EXPECT_LT(took, std::chrono::milliseconds(100)) << "answer " << k;
        lastAnswer = Clock::now();
    }
    // Within the head timeout and a margin, every slow connection is gone;
    // the kept-alive normal one is closed at its idle timeout too.
    const auto deadline = Clock::now() + std::chrono::seconds(8);
    size_t closed = 0;
    while (Clock::now() < deadline) {
        closed = 0;
        for (auto& connection : slow) closed += connection->ClosedByServer();
        if (closed == slow.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(closed, slow.size());
    std::this_thread::sleep_until(lastAnswer + std::chrono::seconds(3));
    EXPECT_EQ(normal.Send("/api/health").Status, 0);
    EXPECT_EQ(Fetch(server.Port(), "/api/health").Status, 200);
}

// A connection opened and never used: it holds a slot without being idle
// between requests.
class SilentConnection {
public:
    SilentConnection(asio::io_context& context, unsigned short port) : socket_(context) {
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }

private:
    tcp::socket socket_;
};

TEST(ServerFaults, ConnectionsBeyondTheCapAreRefusedWith503) {
    ServerProcess server({"--data", SharedFolder(), "--quiet", "--max-connections", "3"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    // Three connections that never finish a request: none is idle, so the
    // fourth is refused.
    asio::io_context context;
    std::vector<std::unique_ptr<SilentConnection>> busy;
    for (int k = 0; k < 3; ++k) busy.push_back(std::make_unique<SilentConnection>(context, server.Port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const RawExchange refused = ExchangeRaw(server.Port(), Get("/api/health"));
    EXPECT_EQ(StatusOf(refused.Received), 503);
    EXPECT_NE(refused.Received.find("Retry-After: 1\r\n"), std::string::npos);
    EXPECT_NE(refused.Received.find("\r\nDate: "), std::string::npos);
    EXPECT_TRUE(refused.Closed);
    // Once one is closed there is room again.
    busy.pop_back();
    int status = 0;
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = Fetch(server.Port(), "/api/health").Status;
    }
    EXPECT_EQ(status, 200);
}

// At the cap, in all or for one address, the kept-alive connection idle the
// longest (the first) is closed to make room for a new one (from a proxy's
// pool, or a client holding many); the others are untouched.
TEST(ServerFaults, AtACapTheLongestIdleConnectionMakesRoom) {
    for (const std::string cap : {"--max-connections", "--max-connections-per-address"}) {
        SCOPED_TRACE(cap);
        ServerProcess server({"--data", SharedFolder(), "--quiet", cap, "3"});
        ASSERT_NE(server.Port(), 0) << server.Errors();
        std::vector<std::unique_ptr<HttpConnection>> idle;
        for (int k = 0; k < 3; ++k) {
            idle.push_back(std::make_unique<HttpConnection>(server.Port()));
            ASSERT_EQ(idle.back()->Send("/api/health").Status, 200);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(Fetch(server.Port(), "/api/health").Status, 200);
        EXPECT_EQ(idle[0]->Send("/api/health").Status, 0);
        EXPECT_EQ(idle[1]->Send("/api/health").Status, 200);
        EXPECT_EQ(idle[2]->Send("/api/health").Status, 200);
    }
}

TEST(ServerFaults, OneAddressCannotTakeEveryConnection) {
    // Four connections from one address that never finish a request: a
    // fifth is refused; with no limit it is answered.
    for (const std::string perAddress : {"4", "0"}) {
        SCOPED_TRACE(perAddress);
        ServerProcess server({"--data", SharedFolder(), "--quiet", "--max-connections-per-address", perAddress});
        ASSERT_NE(server.Port(), 0) << server.Errors();
        asio::io_context context;
        std::vector<std::unique_ptr<SilentConnection>> busy;
        for (int k = 0; k < 4; ++k) busy.push_back(std::make_unique<SilentConnection>(context, server.Port()));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const RawExchange last = ExchangeRaw(server.Port(), Get("/api/health"));
        if (perAddress == "0") {
            EXPECT_EQ(StatusOf(last.Received), 200);
            continue;
        }
        EXPECT_EQ(StatusOf(last.Received), 503);
        EXPECT_NE(last.Received.find("from this address"), std::string::npos);
    }
}

TEST(ServerFaults, ExpensiveRoutesAreRateLimitedPerAddress) {
    // 10 analyses' worth a second, 20 at once: 100 positions drawn cost 17.
    ServerProcess server({"--data", SharedFolder(), "--quiet", "--rate-limit", "10"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    const std::string draw = "/api/random?distance=3&count=100&seed=4";
    HttpConnection connection(server.Port());
    EXPECT_EQ(connection.Send(draw).Status, 200);
    const HttpReply refused = connection.Send(draw);
    EXPECT_EQ(refused.Status, 429);
    EXPECT_EQ(refused.Field("retry-after"), "2");
    EXPECT_EQ(refused.Field("cache-control"), "no-store");
    EXPECT_NE(json::parse(refused.Body)["error"].get<std::string>().find("try again in 2 seconds"),
              std::string::npos);
    EXPECT_TRUE(refused.KeepAlive);
    const auto refusedAt = Clock::now();
    // The cheap routes are never held back, nor is the grade of a short line
    // while the share lasts.
    HttpConnection other(server.Port());
    for (int k = 0; k < 50; ++k) ASSERT_EQ(other.Send("/api/analyse?position=44989").Status, 200);
    EXPECT_EQ(other.Send("/api/grade?position=93609&moves=g5h5").Status, 200);
    EXPECT_LT(Clock::now() - refusedAt, std::chrono::seconds(1));
    // The refused connection is held until it may ask again: its next
    // request is read after the Retry-After, and then answered.
    EXPECT_EQ(connection.Send(draw).Status, 200);
    EXPECT_GE(Clock::now() - refusedAt, std::chrono::milliseconds(1900));
}

TEST(ServerFaults, ReloadKeepsTheOldTableWhenTheNewOneIsDamagedAndSwapsInASoundOne) {
    ScratchFolder folder("staircase-server-reload");
    const fs::path table = DataFilePath(folder.Path());
    fs::copy_file(DataFilePath(SharedTableFolder().Path()), table);
    ServerProcess server({"--data", folder.Path().string(), "--quiet"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    const std::string query = "/api/analyse?position=44989";
    const HttpReply before = Fetch(server.Port(), query);
    ASSERT_EQ(before.Status, 200);

    const auto writeByte = [&](std::streamoff offset, char value) {
        std::fstream file(table, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(offset);
        file.put(value);
    };
    // Damaged: a distance above the greatest. Then gone altogether.
    writeByte(1000, 40);
    server.Signal(SIGHUP);
    for (int k = 0; k < 300 && server.Errors().find("reload:") == std::string::npos; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(server.Errors().find("damaged data file"), std::string::npos) << server.Errors();
    EXPECT_NE(server.Errors().find("the table loaded before is kept"), std::string::npos);
    const HttpReply damaged = Fetch(server.Port(), query);
    EXPECT_EQ(damaged.Body, before.Body);
    EXPECT_EQ(damaged.Field("etag"), before.Field("etag"));

    fs::remove(table);
    server.Signal(SIGHUP);
    for (int k = 0; k < 300 && server.Errors().find("no distance table") == std::string::npos; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(server.Errors().find("no distance table"), std::string::npos) << server.Errors();
    EXPECT_EQ(Fetch(server.Port(), query).Body, before.Body);

    // A sound table with one distance changed is swapped in: a new ETag.
    fs::copy_file(DataFilePath(SharedTableFolder().Path()), table);
    writeByte(1000, 15);
    server.Signal(SIGHUP);
    EXPECT_TRUE(server.AwaitOutput("loaded the table again", std::chrono::seconds(30)));
    const HttpReply after = Fetch(server.Port(), query);
    EXPECT_EQ(after.Status, 200);
    EXPECT_EQ(after.Body, before.Body);
    EXPECT_NE(after.Field("etag"), before.Field("etag"));
    EXPECT_FALSE(server.Ended());
}

TEST(ServerFaults, StopDuringALoadRunLosesNoAcceptedAnswer) {
    ServerProcess server({"--data", SharedFolder(), "--quiet", "--threads", "2"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    const std::string target = "/api/analyse?position=93609";
    const std::string expected = Fetch(server.Port(), target).Body;
    ASSERT_FALSE(expected.empty());

    std::atomic<int> answered = 0, wrong = 0, cut = 0;
    std::atomic<bool> stopped = false;
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c)
        clients.emplace_back([&] {
            while (true) {
                asio::io_context context;
                beast::tcp_stream stream(context);
                beast::error_code error;
                stream.expires_after(std::chrono::seconds(5));
                stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port()), error);
                if (error) return;  // no longer accepting
                beast::flat_buffer buffer;
                while (true) {
                    http::request<http::empty_body> request(http::verb::get, target, 11);
                    request.set(http::field::host, "127.0.0.1");
                    http::write(stream, request, error);
                    if (error) break;
                    http::response<http::string_body> response;
                    http::read(stream, buffer, response, error);
                    // Closed before a byte of the answer: the request was not
                    // taken. Closed inside the answer: an answer lost.
                    if (error == http::error::partial_message) ++cut;
                    if (error) break;
                    if (response.result_int() == 200 && response.body() == expected)
                        ++answered;
                    else
                        ++wrong;
                    if (!response.keep_alive()) break;
                }
                if (stopped) return;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto signalled = Clock::now();
    stopped = true;
    server.Signal(SIGTERM);
    const int status = server.Wait();
    const auto took = Clock::now() - signalled;
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(status, 0) << server.Errors();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_GT(answered, 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(cut, 0);
}

TEST(ServerFaults, AStalledLogReaderHoldsUpNoAnswerNorTheStop) {
    ServerProcess server({"--data", SharedFolder(), "--threads", "2"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    // Standard output is a pipe nobody reads any more: its 64 KB fill within
    // a few hundred lines, then the log's queue, then lines are dropped.
    server.SetReading(false);
    HttpConnection connection(server.Port());
    const auto start = Clock::now();
    for (int k = 0; k < 25'000; ++k)
        ASSERT_EQ(connection.Send("/api/health").Status, 200) << k;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    const json health = json::parse(connection.Send("/api/health").Body);
    EXPECT_GT(health["dropped_log_lines"].get<int64_t>(), 0);
    // When it flows again, the log says how many lines it lost.
    server.SetReading(true);
    EXPECT_TRUE(server.AwaitOutput("access log lines dropped", std::chrono::seconds(10)));

    server.SetReading(false);
    for (int k = 0; k < 25'000; ++k) ASSERT_EQ(connection.Send("/api/health").Status, 200) << k;
    const auto signalled = Clock::now();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(1));
}

TEST(ServerFaults, SigtermDuringAReloadEndsTheServerAtOnce) {
    ServerProcess server({"--data", SharedFolder(), "--quiet"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    server.Signal(SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto signalled = Clock::now();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(1));
}

TEST(ServerFaults, SigintStopsAnIdleServerAtOnce) {
    ServerProcess server({"--data", SharedFolder(), "--quiet"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    HttpConnection idle(server.Port());
    ASSERT_EQ(idle.Send("/api/health").Status, 200);
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_EQ(idle.Send("/api/health").Status, 0);
}

// What the server says and does when it cannot start: the tool's one-line
// reason, the status, and no listening line.
TEST(ServerFaults, NoStartWithoutATableOrAnAddress) {
    ScratchFolder empty("staircase-server-empty");
    ScratchFolder damaged("staircase-server-damaged");
    std::ofstream(DataFilePath(damaged.Path()), std::ios::binary) << "short";
    ServerProcess blocker({"--data", SharedFolder(), "--quiet"});
    ASSERT_NE(blocker.Port(), 0);
    struct Case {
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {{"--data", empty.Path().string()}, 1, "no distance table at"},
        {{"--data", damaged.Path().string()}, 1, "damaged data file"},
        {{"--data", SharedFolder(), "--bind", "127.0.0.1:" + std::to_string(blocker.Port())}, 1, "cannot listen on"},
        // The address is taken before the table is loaded: a port in use is
        // said even where there is no table.
        {{"--data", empty.Path().string(), "--bind", "127.0.0.1:" + std::to_string(blocker.Port())}, 1,
         "cannot listen on"},
        {{"--data", SharedFolder(), "--bind", "localhost"}, 2, "--bind needs ADDRESS:PORT"},
        {{"--data", SharedFolder(), "--max-connections-per-address", "-1"}, 2, "--max-connections-per-address needs"},
        {{"--data", SharedFolder(), "--bind", "::1:80"}, 2, "--bind needs ADDRESS:PORT"},
        {{"--data", SharedFolder(), "--threads", "0"}, 2, "--threads needs a whole number"},
        {{"--data", ""}, 2, "--data needs a directory"},
        {{"--dta", "."}, 2, "did you mean '--data'?"},
        {{"extra"}, 2, "unexpected argument"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.Args[0] + " " + (check.Args.size() > 1 ? check.Args[1] : ""));
        const CliResult result = RunCli(STAIRCASE_SERVER, check.Args);
        EXPECT_EQ(result.status, check.Status);
        EXPECT_EQ(result.out.find("listening"), std::string::npos);
        EXPECT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_EQ(result.err.rfind("staircase-server: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(check.Message), std::string::npos) << result.err;
    }
    // The same reason as the tool's for the same folder, and that no
    // variant's table is there either.
    const CliResult tool = RunCli(STAIRCASE_CLI, {"stats", "--data", empty.Path().string()});
    const CliResult served = RunCli(STAIRCASE_SERVER, {"--data", empty.Path().string()});
    std::string reason = tool.err.substr(tool.err.find(": ", 15) + 2);
    reason.pop_back();
    EXPECT_EQ(served.err.substr(served.err.find(": ") + 2),
              reason + "; nor is there a variant's table (staircase-NxN-K.dat) in the folder\n");

    const CliResult help = RunCli(STAIRCASE_SERVER, {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const std::string option : {"--data", "--bind", "--threads", "--quiet", "--max-connections", "--head-timeout",
                                     "--idle-timeout", "--version", "--max-connections-per-address", "--rate-limit",
                                     "--cache-max-age"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // A host name to bind to is looked up.
    {
        ServerProcess named({"--data", SharedFolder(), "--quiet", "--bind", "localhost:0"});
        ASSERT_NE(named.Port(), 0) << named.Errors();
        EXPECT_EQ(Fetch(named.Port(), "/api/health").Status, 200);
    }
    const CliResult version = RunCli(STAIRCASE_SERVER, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("staircase-server ", 0), 0u);
}

}  // namespace
}  // namespace staircase::testing
