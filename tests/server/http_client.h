// A small HTTP client for the server's tests, on Beast and Asio like the
// server, and raw exchanges of bytes for requests no client would send.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace staircase::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct HttpReply {
    int Status = 0;  // 0: no answer
    std::map<std::string, std::string> Fields;  // names in lower case
    std::string Body;
    bool KeepAlive = false;

    std::string Field(const std::string& name) const {
        const auto found = Fields.find(name);
        return found == Fields.end() ? std::string() : found->second;
    }
    bool Has(const std::string& name) const { return Fields.count(name) > 0; }
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// One kept-alive connection to the server on this machine.
class HttpConnection {
public:
    explicit HttpConnection(unsigned short port) : stream_(context_) {
        stream_.expires_after(std::chrono::seconds(10));
        stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }

    HttpReply Send(const std::string& target, http::verb method = http::verb::get, const Headers& headers = {}) {
        http::request<http::empty_body> request(method, target, 11);
        request.set(http::field::host, "127.0.0.1");
        for (const auto& [name, value] : headers) request.set(name, value);
        HttpReply reply;
        beast::error_code error;
        stream_.expires_after(std::chrono::seconds(10));
        http::write(stream_, request, error);
        if (error) return reply;
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        if (method == http::verb::head) parser.skip(true);
        http::read(stream_, buffer_, parser, error);
        if (error) return reply;
        const auto& response = parser.get();
        reply.Status = static_cast<int>(response.result_int());
        for (const auto& field : response) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            reply.Fields[name] = std::string(field.value());
        }
        reply.Body = response.body();
        reply.KeepAlive = response.keep_alive();
        return reply;
    }

private:
    asio::io_context context_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
};

inline HttpReply Fetch(unsigned short port, const std::string& target, http::verb method = http::verb::get,
                       const Headers& headers = {}) {
    try {
        HttpConnection connection(port);
        return connection.Send(target, method, headers);
    } catch (const std::exception&) {
        return {};
    }
}

// Sends `bytes` on a new connection, says it will send no more, and reads
// until the server closes (or `most` passes): what came back, and whether
// the server closed in time.
struct RawExchange {
    std::string Received;
    bool Closed = false;
};

inline RawExchange ExchangeRaw(unsigned short port, const std::string& bytes,
                               std::chrono::milliseconds most = std::chrono::seconds(5)) {
    RawExchange exchange;
    asio::io_context context;
    beast::tcp_stream stream(context);
    beast::error_code error;
    stream.expires_after(most);
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
    if (error) return exchange;
    asio::write(stream, asio::buffer(bytes), error);
    stream.socket().shutdown(tcp::socket::shutdown_send, error);
    char buffer[4096];
    while (true) {
        const size_t got = stream.read_some(asio::buffer(buffer), error);
        exchange.Received.append(buffer, got);
        if (error) {
            exchange.Closed = error != beast::error::timeout;
            break;
        }
    }
    return exchange;
}

// The status of the first answer in raw bytes ("HTTP/1.1 414 ..."), or 0.
inline int StatusOf(const std::string& received) {
    if (received.size() < 12 || received.compare(0, 9, "HTTP/1.1 ") != 0) return 0;
    return std::stoi(received.substr(9, 3));
}

}  // namespace staircase::testing
