/*
 * Turns the command line into a StartRequest and writes the help and version texts. One option
 * table feeds both the parser and the help, so an option added there is accepted and documented
 * together, but takes effect only once ReadServerOptions reads it. Bad input is raised as
 * UsageError, which the program reports with exit status 2; that includes a host name that cannot
 * be looked up, since the bind address is resolved while the options are read.
 */
#include "server/server_options.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <cctype>
#include <charconv>
#include <thread>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "model/quoted_input.h"

namespace staircase::server {

namespace {

using cli::UsageError;

// Also written out in the help text of --bind below; change both together.
constexpr std::string_view DefaultBind = "127.0.0.1:8080";

// The defaults named in these texts are repeated as the last argument of the Number calls in
// ReadServerOptions, and nothing ties the two together.
constexpr cli::OptionSpec Options[] = {
    cli::DataOption,
    {"--bind", "ADDRESS:PORT",
     "the address and port to listen on (default 127.0.0.1:8080, this machine\nonly; [::1]:8080 for IPv6, 0.0.0.0:8080 for every network; a host\nname such as localhost:8080 is looked up, its IPv4 address first)"},
    {"--threads", "N", "threads answering requests (default: the cores)"},
    {"--max-connections", "N",
     "open connections at most (default 10000); at the cap the longest idle\nkept-alive one is closed for a new one, and with none idle the new one\ngets 503"},
    {"--max-connections-per-address", "N",
     "open connections from one client address at most (default 64; 0: no\nlimit, for a server behind a proxy); beyond it the address's longest\nidle one is closed, and with none idle the new one gets 503"},
    {"--rate-limit", "N",
     "work one client address may ask of /api/grade and /api/random per\nsecond, counted in analyses (default 200, twice that at once; 0: no\nlimit); more gets 429 with Retry-After"},
    {"--cache-max-age", "SECONDS",
     "how long caches may keep an answer before asking again with its ETag\n(default 60)"},
    {"--head-timeout", "SECONDS", "time for a request's head to arrive (default 10)"},
    {"--idle-timeout", "SECONDS", "time a kept-alive connection may wait idle (default 30)"},
    {"--quiet", "", "no access log on standard output"},
};

constexpr cli::CommandSpec ServerSpec{"staircase-server", "", "", "", Options, ""};

}  // namespace

// Splits off the port, tries the rest as a literal IP address and only then as a host name.
// "[::1]:8080" gives ::1 and 8080 without a lookup, and "localhost:8080" goes to the resolver. The
// lookup blocks, which is acceptable only because it runs before the server starts.
boost::asio::ip::tcp::endpoint ParseBindAddress(std::string_view text) {
    const auto refuse = [&] {
        return UsageError("--bind needs ADDRESS:PORT (127.0.0.1:8080, [::1]:8080, localhost:8080), not " +
                          QuoteInput(text));
    };
    // The last colon, since an IPv6 address holds colons of its own: "[::1]:8080" splits into
    // "[::1]" and "8080".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) throw refuse();
    std::string_view address = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    const bool bracketed = address.size() >= 2 && address.front() == '[' && address.back() == ']';
    if (bracketed)
        address = address.substr(1, address.size() - 2);
    else if (address.find(':') != std::string_view::npos)
        throw refuse();  // an IPv6 address goes in brackets
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The whole port must be digits: "80x" stops early, "-1" does not parse as unsigned, a number
    // too large for the type sets the error, and 65536 fails the range check. Port 0 passes and
    // lets the system choose a free port, which the start message then shows.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || number > 65535) throw refuse();
    boost::system::error_code bad;
    const auto ip = boost::asio::ip::make_address(std::string(address), bad);
    if (!bad) return {ip, static_cast<unsigned short>(number)};
    // A host name: letters, digits, dots and hyphens, looked up as the
    // system looks names up (/etc/hosts first, as a rule).
    const bool name = !bracketed && !address.empty() && std::isalpha(static_cast<unsigned char>(address.front())) &&
                      address.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
                          std::string_view::npos;
    if (!name) throw refuse();
    // The context is never run: the synchronous resolve needs it only to construct the resolver.
    boost::asio::io_context context;
    boost::asio::ip::tcp::resolver resolver(context);
    // The port is known to be a number by now, so numeric_service spares a lookup of service
    // names.
    const auto found = resolver.resolve(std::string(address), std::string(port),
                                        boost::asio::ip::resolver_base::passive |
                                            boost::asio::ip::resolver_base::numeric_service,
                                        bad);
    if (bad || found.empty())
        throw UsageError("--bind: no address for the host name " + QuoteInput(address) +
                         (bad ? ": " + bad.message() : std::string()));
    for (const auto& entry : found)
        if (entry.endpoint().address().is_v4()) return entry.endpoint();
    return found.begin()->endpoint();
}

StartRequest ReadServerOptions(const std::vector<std::string>& args) {
    StartRequest start;
    // As the tool: the version is answered whatever else the line holds.
    for (const std::string& arg : args)
        if (std::find(std::begin(cli::VersionOptions), std::end(cli::VersionOptions), arg) !=
            std::end(cli::VersionOptions)) {
            start.What = StartRequest::Kind::Version;
            return start;
        }
    const cli::CommandLine line = cli::ParseCommandLine(ServerSpec, args);
    if (line.HelpAsked) start.What = StartRequest::Kind::Help;
    // Help returns before any value is read, so a bad --bind or number beside it is not reported
    // by the code below.
    if (start.What != StartRequest::Kind::Run) return start;
    line.ExpectNoOperands();
    ServerOptions& options = start.Options;
    options.DataDir = line.DataDirectory();
    options.Bind = ParseBindAddress(line.Value("--bind").value_or(std::string(DefaultBind)));
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is needed
    // to run the server.
    const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    options.Threads = static_cast<int>(line.Number("--threads", 1, 1024, cores));
    options.Limits.MaxConnections = line.Number("--max-connections", 1, 1'000'000, 10'000);
    // Zero is allowed here and for --rate-limit, where it means no limit; the connection cap above
    // starts at 1.
    options.Limits.MaxConnectionsPerAddress = line.Number("--max-connections-per-address", 0, 1'000'000, 64);
    options.Limits.WorkPerSecond = line.Number("--rate-limit", 0, 1'000'000'000, 200);
    options.Limits.CacheMaxAge = line.Number("--cache-max-age", 0, 31'536'000, 60);
    // Given in seconds and stored in milliseconds, converted by chrono: 10 becomes 10'000.
    options.Limits.HeadTimeout = std::chrono::seconds(line.Number("--head-timeout", 1, 3600, 10));
    options.Limits.IdleTimeout = std::chrono::seconds(line.Number("--idle-timeout", 1, 3600, 30));
    options.Limits.AccessLog = !line.Has("--quiet");
    return start;
}

std::string ServerHelp() {
    std::string text =
        "staircase-server - the staircase puzzle analyser over HTTP\n\n"
        "Answers the distance table's questions as JSON, the same answers as\n"
        "staircase-cli ... --json: /api/analyse?position=P, /api/solve?position=P,\n"
        "/api/grade?position=P&moves=M1,M2,..., /api/random?distance=D&count=N&seed=S,\n"
        "/api/stats and /api/health (the OpenAPI document at /api/openapi.json); the\n"
        "web explorer at /. A position P is its ten squares separated by commas, or\n"
        "its index. The table is loaded once at the start; SIGHUP loads it again,\n"
        "SIGTERM and SIGINT stop the server within a second, the requests in flight\n"
        "answered.\n\n"
        "Usage: staircase-server [--data DIR] [--bind ADDRESS:PORT] [--threads N] [OPTION]...\n\n"
        "Options:\n";
    // The left column is built per row and owned by it, while the help texts are only viewed,
    // which is sound because they are string literals.
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const cli::OptionSpec& option : Options) {
        std::string form(option.Name);
        // Gives "--threads N", but plain "--quiet", whose value name is empty.
        if (!option.Value.empty()) form.append(1, ' ').append(option.Value);
        rows.emplace_back(form, option.Help);
    }
    // These two are not in the option table, so their rows are added by hand.
    rows.emplace_back("-h, --help", "print this help and exit");
    rows.emplace_back("-V, --version", "print the version and exit");
    text.append(cli::OptionTable(rows));
    text.append(
        "\nExample:\n"
        "  staircase-server --data /var/lib/staircase --bind 127.0.0.1:8080\n"
        "  curl 'http://127.0.0.1:8080/api/analyse?position=c3,d3,e3,f3,c4,d4,e4,c5,d5,c6'\n\n"
        "Exit status: 0 stopped by a signal, 1 missing or damaged table or no\n"
        "address to listen on, 2 bad command line (with a one-line message on\n"
        "standard error).\n");
    return text;
}

// Joined by the compiler, so STAIRCASE_VERSION must be a string literal.
std::string ServerVersion() { return "staircase-server " STAIRCASE_VERSION "\n"; }

}  // namespace staircase::server
