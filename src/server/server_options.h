// staircase-server's command line, read as the tool reads its commands'
// (--name VALUE or --name=VALUE, a "did you mean" for a mistyped option).
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/server_limits.h"

namespace staircase::server {

struct ServerOptions {
    std::filesystem::path DataDir = ".";
    boost::asio::ip::tcp::endpoint Bind;
    int Threads = 1;
    ServerLimits Limits;
};

struct StartRequest {
    enum class Kind { Run, Help, Version } What = Kind::Run;
    ServerOptions Options;
};

// Reads the arguments after the program's name; raises cli::UsageError (a
// one-line message) for anything it does not take.
StartRequest ReadServerOptions(const std::vector<std::string>& args);

// "127.0.0.1:8080", "[::1]:8080", "0.0.0.0:80", "localhost:8080": a numeric
// address or a host name (its IPv4 address if it has one) and a port (0 lets
// the system choose). Raises cli::UsageError otherwise.
boost::asio::ip::tcp::endpoint ParseBindAddress(std::string_view text);

std::string ServerHelp();
std::string ServerVersion();

}  // namespace staircase::server
