// The server's routes against the tool: every body byte for byte what
// staircase-cli prints with --json for the same input (less the line break),
// a table of bad requests with the status each gets, and the headers every
// answer carries (ETag and 304, caching, CORS, nosniff, the page's policy).
#include <gtest/gtest.h>

#include <zlib.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "http_client.h"
#include "model/position_index.h"
#include "run_cli.h"
#include "served_table_fixture.h"
#include "server/web_assets.h"
#include "server_process.h"

namespace staircase::testing {
namespace {

using nlohmann::json;

// Puts one running server and the command-line tool side by side, both given the same table
// folder, and requires the server's answers over HTTP to agree with what the tool prints. The
// suite starts a single server before its first test and deletes it after the last, so the tests
// share one port, one access log and one set of counters, and a test that stalled or ended the
// server would spoil the others. Expected bodies and error messages come from running the tool
// anew, while statuses and header fields are written out in tables. Well-formed requests mostly go
// through Fetch; malformed or pipelined ones are sent as raw bytes, because their exact form is
// what is tested.
class ServerRoutes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new ServerProcess({"--data", Folder(), "--threads", "2"});
        // A port of 0 means the server never said where it listens. What it wrote to standard
        // error is then the only explanation, so it becomes the failure message.
        ASSERT_NE(server_->Port(), 0) << server_->Errors();
    }
    static void TearDownTestSuite() {
        // The destructor kills the process if it has not been waited for, joins the thread that
        // reads its output and removes the file that held its standard error.
        delete server_;
        server_ = nullptr;
    }
    static std::string Folder() { return SharedTableFolder().Path().string(); }
    static unsigned short Port() { return server_->Port(); }

    // The tool's JSON for the same question, without its final line break.
    static std::string ToolJson(std::vector<std::string> args) {
        // The shared flags go after the caller's arguments, so the command stays first. The exit
        // status is not looked at, which lets a test also fetch the document the tool writes for
        // input it refuses.
        args.insert(args.end(), {"--json", "--data", Folder()});
        CliResult result = RunCli(STAIRCASE_CLI, args);
        if (!result.out.empty() && result.out.back() == '\n') result.out.pop_back();
        return result.out;
    }
    // The message the tool prints for bad input: its one line on standard
    // error without the "staircase-cli: COMMAND: " before it.
    static std::string ToolMessage(const std::vector<std::string>& args) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--data", Folder()});
        std::string error = RunCli(STAIRCASE_CLI, all).err;
        // Finds the second ": ", where the message starts. In "staircase-cli: analyse: TEXT" the
        // first is at 13, the search goes on from 15 and finds the second at 22, and the message
        // is cut from 24. A ": " inside the message itself is left alone.
        const size_t second = error.find(": ", error.find(": ") + 2);
        error = error.substr(second + 2);
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return error;
    }

    static ServerProcess* server_;
};

ServerProcess* ServerRoutes::server_ = nullptr;

TEST_F(ServerRoutes, AnswersAreTheToolsJsonByteForByte) {
    // The tool answers every position from one load, each by its squares and
    // by its index, as JSON Lines: the same bytes as one position's --json.
    std::vector<std::string> inputs;
    // Two inputs are added for each position, squares first and then index. The order matters:
    // line k of the tool's output is later compared with the reply for inputs[k].
    for (const TPosition& position : SamplePositions())
        inputs.insert(inputs.end(), {CommaSquares(position), std::to_string(PositionToIndex(position))});
    std::string lines;
    for (const std::string& input : inputs) lines += input + '\n';
    for (const std::string command : {"analyse", "solve"}) {
        const CliResult answers = RunCli(STAIRCASE_CLI, {command, "-", "--json", "--data", Folder()}, {.input = lines});
        const std::vector<std::string> expected = Lines(answers.out);
        // This has to stop the test rather than only record a failure, because the loop below
        // indexes expected by the size of inputs and would read past its end if the tool had
        // printed fewer lines.
        ASSERT_EQ(expected.size(), inputs.size()) << answers.err;
        for (size_t k = 0; k < inputs.size(); ++k) {
            const HttpReply reply = Fetch(Port(), "/api/" + command + "?position=" + inputs[k]);
            EXPECT_EQ(reply.Status, 200) << command << ' ' << inputs[k];
            EXPECT_EQ(reply.Body, expected[k]) << command << ' ' << inputs[k];
        }
    }
    // A line of the first move analyse lists and one that may not be a move
    // there, from a position of each distance.
    const auto layers = LayersNearTheHouse(TrueDepth);
    for (const auto& layer : layers) {
        const std::string squares = CommaSquares(layer.back());
        // Taking the move from the server's own analysis gives a move that belongs to this
        // position, whatever the layer holds, while c3-d3 stays the same throughout.
        const std::string first = json::parse(Fetch(Port(), "/api/analyse?position=" + squares).Body)["moves"][0]["move"];
        const HttpReply graded = Fetch(Port(), "/api/grade?position=" + squares + "&moves=" + first + ",c3-d3");
        EXPECT_EQ(graded.Body, ToolJson({"grade", squares, first, "c3-d3"})) << squares;
    }
    // Each query names a seed, since the tool and the server could not otherwise be expected to
    // draw the same positions. One of them leaves out count, which compares the defaults of the
    // two as well.
    for (const std::string query : {"distance=1&count=5&seed=7", "distance=4&count=100&seed=12345",
                                      "distance=16&count=3&seed=0", "distance=2&seed=9", "distance=0&count=2&seed=1"}) {
        SCOPED_TRACE(query);
        std::vector<std::string> args{"random"};
        const std::regex pair("(\\w+)=(\\w+)");
        // Turns the query into the tool's arguments: "distance=2&seed=9" becomes random --distance
        // 2 --seed 9. The iterator points into query, which lives until the end of the loop body.
        for (std::sregex_iterator it(query.begin(), query.end(), pair), end; it != end; ++it)
            args.insert(args.end(), {"--" + (*it)[1].str(), (*it)[2].str()});
        const HttpReply drawn = Fetch(Port(), std::string("/api/random?") + query);
        EXPECT_EQ(drawn.Status, 200);
        EXPECT_EQ(drawn.Body, ToolJson(args));
    }
    // The stats name the table's file without its folder: where the server
    // keeps its data is none of a client's business.
    const HttpReply stats = Fetch(Port(), "/api/stats");
    EXPECT_EQ(stats.Status, 200);
    // The tool does print the folder, as the check below confirms, so its table field is replaced
    // by the bare file name before comparing. The two are compared as parsed JSON because the
    // tool's bytes no longer apply once a field has been changed.
    json toolStats = json::parse(ToolJson({"stats"}));
    EXPECT_NE(toolStats["table"].get<std::string>().find(Folder()), std::string::npos);
    toolStats["table"] = "ГальмаДиагональ.dat";
    EXPECT_EQ(json::parse(stats.Body), toolStats);
    EXPECT_EQ(stats.Body.find(Folder()), std::string::npos);
}

TEST_F(ServerRoutes, QueryTextIsPercentDecodedWithPlusAsABlank) {
    // One tool run with blanks between the squares serves as the answer for three spellings. They
    // cover + and %20 as blanks, %2C as a comma, %68%35 as h5, and a capital H8, so separators and
    // letter case must make no difference to the body.
    const std::string expected = ToolJson({"analyse", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"});
    for (const std::string given : {"h5+g6+h6+f7+g7+h7+e8+f8+g8+h8", "h5%20g6%2Ch6,f7,g7,h7,e8,f8,g8,H8",
                                     "%68%35,g6,h6,f7,g7,h7,e8,f8,g8,h8"})
        EXPECT_EQ(Fetch(Port(), "/api/analyse?position=" + given).Body, expected) << given;
}

TEST_F(ServerRoutes, HealthSaysTheTableIsLoaded) {
    const HttpReply health = Fetch(Port(), "/api/health");
    ASSERT_EQ(health.Status, 200);
    const json state = json::parse(health.Body);
    EXPECT_EQ(state["table"], "loaded");
    EXPECT_EQ(state["positions"], PositionCount);
    // The tool prints a name, a blank and the version. Everything up to the first blank is cut
    // off, then the line break at the end.
    std::string version = RunCli(STAIRCASE_CLI, {"--version"}).out;
    version = version.substr(version.find(' ') + 1);
    version.pop_back();
    EXPECT_EQ(state["version"], version);
    EXPECT_EQ(state["etag"], Fetch(Port(), "/api/stats").Field("etag"));
    EXPECT_GE(state["uptime_seconds"].get<int64_t>(), 0);
    // The count can stay at 0 because ServerProcess keeps emptying the log's pipe from its own
    // thread and no test in this suite tells it to stop.
    EXPECT_EQ(state["dropped_log_lines"], 0);
    EXPECT_EQ(health.Field("cache-control"), "no-store");
}

// Bad requests, each with the status it gets; where the tool refuses the
// same input, the error is the tool's message.
struct BadRequest {
    std::string Name;
    std::string Raw;   // the whole request as sent
    int Status;
    // When empty, the body need only be JSON with an error member. When filled, that error must
    // equal the tool's message, and if the first argument is grade the whole body must equal the
    // tool's document.
    std::vector<std::string> Tool = {};  // the tool's arguments for the same input
};

// Any extra header fields must each end in their own \r\n, since only the blank line that closes
// the header is added here. Host is included because an HTTP/1.1 request without it is refused for
// that reason alone.
std::string Get(const std::string& target, const std::string& fields = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: x\r\n" + fields + "\r\n";
}

std::vector<BadRequest> BadRequests() {
    const std::string house = "h5,g6,h6,f7,g7,h7,e8,f8,g8,h8";
    // The loop runs from 0 to 1000 inclusive, so it writes 1001 moves of 5 bytes, 5005 in all.
    // That keeps the request line below 8 KB, so the row is refused with 400 for its count and not
    // with 414 for its length.
    std::string thousandMoves;
    for (int k = 0; k <= 1000; ++k) thousandMoves += "h5g5,";
    // The row with a raw NUL passes its length, 49, to std::string: built from the literal alone,
    // the request would end at the NUL. The number counts the bytes up to and including the final
    // blank line, so it must change whenever that literal does.
    return {
        {"too few squares", Get("/api/analyse?position=c3,d3"), 400, {"analyse", "c3,d3"}},
        {"eleven pieces", Get("/api/analyse?position=" + house + ",c3"), 400, {"analyse", house + ",c3"}},
        {"unknown square", Get("/api/solve?position=x9," + house), 400, {"solve", "x9," + house}},
        {"index out of range", Get("/api/analyse?position=254186856"), 400, {"analyse", "254186856"}},
        {"square twice", Get("/api/analyse?position=h5,h5,h6,f7,g7,h7,e8,f8,g8,h8"), 400,
         {"analyse", "h5,h5,h6,f7,g7,h7,e8,f8,g8,h8"}},
        {"a NUL byte, encoded", Get("/api/analyse?position=%00"), 400, {}},
        {"a NUL byte, raw", std::string("GET /api/analyse?position=\0 HTTP/1.1\r\nHost: x\r\n\r\n", 49), 400},
        {"bad percent-encoding", Get("/api/analyse?position=%zz"), 400},
        {"percent at the end", Get("/api/analyse?position=%4"), 400},
        {"a parameter twice", Get("/api/analyse?position=44989&position=44989"), 400},
        {"an unknown parameter", Get("/api/analyse?position=44989&colour=red"), 400},
        {"no position", Get("/api/solve"), 400},
        {"a move that is not a move", Get("/api/grade?position=93609&moves=zz"), 400, {"grade", "93609", "zz"}},
        {"a move of another position", Get("/api/grade?position=93609&moves=c3d4"), 400,
         {"grade", "93609", "c3d4"}},
        {"1001 moves", Get("/api/grade?position=93609&moves=" + thousandMoves), 400},
        {"no distance", Get("/api/random?count=3"), 400},
        {"distance too great", Get("/api/random?distance=40"), 400},
        {"an empty layer", Get("/api/random?distance=9&seed=1"), 400, {"random", "--distance", "9", "--seed", "1"}},
        {"101 draws", Get("/api/random?distance=3&count=101"), 400},
        {"no draws", Get("/api/random?distance=3&count=0"), 400},
        {"a seed that is no number", Get("/api/random?distance=3&seed=x"), 400},
        {"a parameter where none is taken", Get("/api/stats?x=1"), 400},
        {"an unknown route", Get("/api/analyze?position=44989"), 404},
        {"/api itself", Get("/api"), 404},
        {"POST", "POST /api/analyse?position=44989 HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
        {"DELETE", "DELETE /api/stats HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"a method of no standard", "BREW /api/health HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"a request line over 8 KB", Get("/api/analyse?position=" + std::string(8300, 'a')), 414},
        {"header fields over 16 KB", Get("/api/health", "X-Long: " + std::string(17000, 'a') + "\r\n"), 431},
        {"many header fields over 16 KB",
         Get("/api/health", [] {
             // No single field is long here; it is their sum that passes the limit. Each takes 52
             // bytes plus the digits of its number, so the 400 fields come to 530 + 4860 + 16500 =
             // 21890 bytes.
             std::string fields;
             for (int k = 0; k < 400; ++k) fields += "X-Field-" + std::to_string(k) + ": " + std::string(40, 'v') + "\r\n";
             return fields;
         }()),
         431},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
        {"a bad version", "GET /api/health HTTP/1.x\r\nHost: x\r\n\r\n", 400},
        {"a body", "GET /api/health HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 400},
        {"a chunked body", "GET /api/health HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        // A coding where chunked is not last leaves the body's end unknown:
        // read as no body, its bytes would run as a second request.
        {"Transfer-Encoding gzip", "GET /api/health HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n" +
                                       Get("/api/stats"), 400},
        {"chunked then gzip", "GET /api/health HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n" +
                                  Get("/api/stats"), 400},
        {"HTTP/1.1 without Host", "GET /api/health HTTP/1.1\r\n\r\n", 400},
        {"two Hosts", "GET /api/health HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400},
        {"one header field of 24.6 KB", Get("/api/health", "X-Long: " + std::string(24600, 'a') + "\r\n"), 431},
        {"one header field of 40 KB", Get("/api/health", "X-Long: " + std::string(40000, 'a') + "\r\n"), 431},
        {"a request line of 40 KB", Get("/api/analyse?position=" + std::string(40000, 'a')), 414},
    };
}

TEST_F(ServerRoutes, BadRequestsGetTheirStatus) {
    for (const BadRequest& bad : BadRequests()) {
        SCOPED_TRACE(bad.Name);
        const RawExchange exchange = ExchangeRaw(Port(), bad.Raw);
        EXPECT_TRUE(exchange.Closed);
        // A wrong status ends the whole test, so the rows after it are not tried. The first 300
        // bytes of the answer are shown to tell which refusal came instead.
        ASSERT_EQ(StatusOf(exchange.Received), bad.Status) << exchange.Received.substr(0, 300);
        const std::string& received = exchange.Received;
        EXPECT_NE(received.find("\r\nX-Content-Type-Options: nosniff\r\n"), std::string::npos);
        // The line break before the name ties the match to the start of a header line. The search
        // for a second answer further down drops the first byte, so the status line of this
        // answer, now beginning with TTP, cannot match.
        EXPECT_NE(received.find("\r\nDate: "), std::string::npos);
        // One answer only: nothing after the request ran as another.
        EXPECT_FALSE(std::regex_search(received.substr(1), std::regex("HTTP/1\\.1 [0-9]{3} ")));
        if (bad.Status == 405) {
            EXPECT_NE(received.find("\r\nAllow: GET, HEAD, OPTIONS\r\n"), std::string::npos);
        }
        const size_t bodyAt = received.find("\r\n\r\n");
        ASSERT_NE(bodyAt, std::string::npos);
        // Everything after the blank line is parsed as one JSON document, so stray bytes or a
        // second answer behind the body would make the parse fail too.
        const json body = json::parse(received.substr(bodyAt + 4));
        ASSERT_TRUE(body.contains("error"));
        if (!bad.Tool.empty()) {
            EXPECT_EQ(body["error"], ToolMessage(bad.Tool));
        }
        // Where the tool writes a document for the bad input too, the body is that document.
        if (bad.Tool.size() > 0 && bad.Tool[0] == "grade") {
            EXPECT_EQ(received.substr(bodyAt + 4), ToolJson(bad.Tool));
        }
    }
    // The server is still there for the next.
    EXPECT_EQ(Fetch(Port(), "/api/health").Status, 200);
}

TEST_F(ServerRoutes, AnswersCarryTheTablesEtagAndAreKeptBriefly) {
    const HttpReply first = Fetch(Port(), "/api/analyse?position=44989");
    const std::string etag = first.Field("etag");
    // The cases below cut pieces from the tag, and two empty tags would compare equal without
    // proving anything, so an empty one stops the test here.
    ASSERT_FALSE(etag.empty());
    EXPECT_EQ(first.Field("cache-control"), "public, max-age=60");
    for (const std::string target : {"/api/solve?position=44989", "/api/stats", "/api/random?distance=2&seed=3",
                                      "/api/grade?position=93609&moves=g5h5"}) {
        const HttpReply reply = Fetch(Port(), target);
        EXPECT_EQ(reply.Field("etag"), etag) << target;
        EXPECT_EQ(reply.Field("cache-control"), "public, max-age=60") << target;
    }
    struct Case {
        std::string IfNoneMatch;
        int Status;
    };
    // For a tag "abc" the rows send the tag itself, W/"abc", a list that ends in it, a star, a
    // different tag, "abc-gzip" and finally abc" without its opening quote. The last is not a
    // well-formed tag, so it must not match and the full answer comes back with 200.
    for (const Case& check : std::vector<Case>{{etag, 304},
                                               {"W/" + etag, 304},
                                               {"\"other\", " + etag, 304},
                                               {"*", 304},
                                               {"\"other\"", 200},
                                               // the tag of the gzip form names the same answer
                                               {etag.substr(0, etag.size() - 1) + "-gzip\"", 304},
                                               {etag.substr(1), 200}}) {
        SCOPED_TRACE(check.IfNoneMatch);
        const HttpReply reply =
            Fetch(Port(), "/api/analyse?position=44989", http::verb::get, {{"If-None-Match", check.IfNoneMatch}});
        EXPECT_EQ(reply.Status, check.Status);
        EXPECT_EQ(reply.Field("etag"), etag);
        if (check.Status == 304) {
            EXPECT_TRUE(reply.Body.empty());
        }
    }
    // A draw without a seed is new each time, and nothing of it is kept.
    const HttpReply unseeded = Fetch(Port(), "/api/random?distance=3");
    EXPECT_EQ(unseeded.Status, 200);
    EXPECT_FALSE(unseeded.Has("etag"));
    EXPECT_EQ(unseeded.Field("cache-control"), "no-store");
}

TEST_F(ServerRoutes, HeadersOfTheApiAndOfThePage) {
    const HttpReply api = Fetch(Port(), "/api/stats");
    EXPECT_EQ(api.Field("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(api.Field("access-control-allow-origin"), "*");
    // A script from another origin can read only a few response headers unless the server exposes
    // more by name, so without this field it could see neither the tag nor the retry time.
    EXPECT_EQ(api.Field("access-control-expose-headers"), "ETag, Retry-After");
    EXPECT_EQ(api.Field("x-content-type-options"), "nosniff");
    EXPECT_FALSE(api.Has("content-security-policy"));
    // The list ends with a path that does not exist, because the error page must carry the same
    // policy as the real one.
    for (const std::string target : {"/", "/?p=44989", "/index.html", "/no-such-file"}) {
        const HttpReply page = Fetch(Port(), target);
        EXPECT_EQ(page.Field("x-content-type-options"), "nosniff") << target;
        EXPECT_EQ(page.Field("content-security-policy"),
                  "default-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'")
            << target;
        EXPECT_EQ(page.Field("referrer-policy"), "no-referrer") << target;
        EXPECT_FALSE(page.Has("access-control-allow-origin")) << target;
    }
}

TEST_F(ServerRoutes, ThePagesFilesAreLookedUpWithoutTheQuery) {
    for (const std::string path : {"/", "/index.html", "/app.js", "/style.css"}) {
        SCOPED_TRACE(path);
        // The expected body and type come from the asset table linked into this test, not from
        // files on disk, so both sides must be built from the same assets.
        const server::WebAsset* asset = server::FindWebAsset(path);
        const HttpReply plain = Fetch(Port(), path);
        // The broken %zz would get 400 from an API route. Here it must change nothing, which shows
        // that the query is dropped before the path is looked up and is never decoded.
        const HttpReply queried = Fetch(Port(), path + "?p=44989&x=%zz");
        EXPECT_EQ(queried.Status, plain.Status);
        EXPECT_EQ(queried.Body, plain.Body);
        // A path without an asset must answer 404, and the continue keeps the lines below from
        // dereferencing a null pointer.
        if (asset == nullptr) {
            EXPECT_EQ(plain.Status, 404);
            continue;
        }
        EXPECT_EQ(plain.Status, 200);
        EXPECT_EQ(plain.Body, asset->body);
        EXPECT_EQ(plain.Field("content-type"), asset->content_type);
        const std::string etag = plain.Field("etag");
        ASSERT_FALSE(etag.empty());
        EXPECT_EQ(Fetch(Port(), path, http::verb::get, {{"If-None-Match", etag}}).Status, 304);
        EXPECT_EQ(Fetch(Port(), path, http::verb::post).Status, 405);
    }
}

TEST_F(ServerRoutes, HeadIsGetWithoutTheBody) {
    for (const std::string target : {"/api/analyse?position=44989", "/api/stats", "/api/health",
                                      "/api/analyse?position=x", "/no-such-file"}) {
        SCOPED_TRACE(target);
        const HttpReply get = Fetch(Port(), target);
        const HttpReply head = Fetch(Port(), target, http::verb::head);
        EXPECT_EQ(head.Status, get.Status);
        EXPECT_TRUE(head.Body.empty());
        // The length of a HEAD answer is that of the body GET would send, also for the refused
        // request and the missing page in the list, although no body follows.
        EXPECT_EQ(head.Field("content-length"), std::to_string(get.Body.size()));
        EXPECT_EQ(head.Field("etag"), get.Field("etag"));
        EXPECT_EQ(head.Field("content-type"), get.Field("content-type"));
    }
}

// The bytes a gzip body stands for ("" when it is no gzip).
std::string Gunzip(const std::string& compressed) {
    // The braces zero the structure, which zlib needs: null allocation functions select its own,
    // and it reads the input fields during initialisation.
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib accept only a gzip wrapper, so a bare
    // zlib stream fails instead of passing as gzip.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return {};
    // The output buffer is 64 MiB at once so that a single inflate call can finish. A body that
    // expands beyond it does not reach the end of the stream and comes back as an empty string,
    // like damaged input.
    std::string plain(64 * 1024 * 1024, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_out = static_cast<uInt>(plain.size());
    const int status = inflate(&stream, Z_FINISH);
    // The buffer is cut to the bytes really written, and the count is read before inflateEnd
    // releases the stream's state.
    plain.resize(stream.total_out);
    inflateEnd(&stream);
    return status == Z_STREAM_END ? plain : std::string();
}

// Requests and what each answer carries: its status, header fields (a value,
// "?" for any value, "-" for none) and its body: "json", "html", "none", or
// "gzip of TARGET" (the gzip form of the plain answer to TARGET).
struct HeaderCase {
    std::string Name;
    http::verb Method;
    std::string Target;
    Headers Sent;
    int Status;
    std::vector<std::pair<std::string, std::string>> Fields;
    std::string Body;
};

TEST_F(ServerRoutes, AnswersCarryTheHeadersClientsExpect) {
    const std::string analyse = "/api/analyse?position=44989";
    // Vary is expected on plain answers as well as compressed ones: without it a shared cache
    // could hand the stored form to a client that asked for the other. The Accept-Encoding rows
    // also separate a star that allows gzip from a star or a gzip entry with q=0, which refuses
    // it.
    const std::vector<HeaderCase> cases = {
        {"gzip asked", http::verb::get, analyse, {{"Accept-Encoding", "gzip, deflate, br"}}, 200,
         {{"content-encoding", "gzip"}, {"vary", "Accept-Encoding"}, {"etag", "?"}}, "gzip of " + analyse},
        {"gzip by the star", http::verb::get, analyse, {{"Accept-Encoding", "br;q=1, *;q=0.5"}}, 200,
         {{"content-encoding", "gzip"}}, "gzip of " + analyse},
        {"gzip refused by q=0", http::verb::get, analyse, {{"Accept-Encoding", "gzip;q=0, br"}}, 200,
         {{"content-encoding", "-"}, {"vary", "Accept-Encoding"}}, "json"},
        {"gzip refused by the star", http::verb::get, analyse, {{"Accept-Encoding", "*;q=0"}}, 200,
         {{"content-encoding", "-"}}, "json"},
        {"no Accept-Encoding", http::verb::get, analyse, {}, 200,
         {{"content-encoding", "-"}, {"vary", "Accept-Encoding"}}, "json"},
        {"a short answer stays plain", http::verb::get, "/api/health", {{"Accept-Encoding", "gzip"}}, 200,
         {{"content-encoding", "-"}, {"cache-control", "no-store"}}, "json"},
        {"the page compressed at build time", http::verb::get, "/", {{"Accept-Encoding", "gzip"}}, 200,
         {{"content-encoding", "gzip"}, {"vary", "Accept-Encoding"}, {"cache-control", "no-cache"}}, "gzip of /"},
        {"CORS preflight", http::verb::options, analyse,
         {{"Origin", "https://example.org"}, {"Access-Control-Request-Method", "GET"},
          {"Access-Control-Request-Headers", "if-none-match"}},
         204,
         {{"access-control-allow-origin", "*"}, {"access-control-allow-methods", "GET, HEAD, OPTIONS"},
          {"access-control-allow-headers", "If-None-Match"}, {"access-control-max-age", "86400"},
          {"allow", "GET, HEAD, OPTIONS"}},
         "none"},
        {"OPTIONS of the page", http::verb::options, "/", {}, 204,
         {{"allow", "GET, HEAD, OPTIONS"}, {"access-control-allow-methods", "-"}}, "none"},
        {"OPTIONS of no route", http::verb::options, "/api/nothing", {}, 404, {}, "json"},
        {"a missing page", http::verb::get, "/no/such/file", {}, 404,
         {{"content-type", "text/html; charset=utf-8"}, {"content-security-policy", "?"}}, "html"},
        {"a path that climbs", http::verb::get, "/../../etc/passwd", {}, 404,
         {{"content-type", "text/html; charset=utf-8"}}, "html"},
        {"a missing route", http::verb::get, "/api/nothing", {}, 404,
         {{"content-type", "application/json; charset=utf-8"}}, "json"},
        {"HEAD of a missing page", http::verb::head, "/no/such/file", {}, 404, {{"content-length", "?"}}, "none"},
        {"HEAD refused", http::verb::head, "/api/analyse?position=x", {}, 400, {{"content-length", "?"}}, "none"},
    };
    for (const HeaderCase& check : cases) {
        SCOPED_TRACE(check.Name);
        const HttpReply reply = Fetch(Port(), check.Target, check.Method, check.Sent);
        EXPECT_EQ(reply.Status, check.Status);
        EXPECT_TRUE(reply.Has("date"));
        EXPECT_EQ(reply.Field("x-content-type-options"), "nosniff");
        for (const auto& [name, value] : check.Fields) {
            if (value == "?")
                EXPECT_TRUE(reply.Has(name)) << name;
            else if (value == "-")
                EXPECT_FALSE(reply.Has(name)) << name;
            else
                EXPECT_EQ(reply.Field(name), value) << name;
        }
        if (check.Body == "none") {
            EXPECT_TRUE(reply.Body.empty());
        } else if (check.Body == "json") {
            EXPECT_TRUE(json::accept(reply.Body)) << reply.Body;
        } else if (check.Body == "html") {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix without scanning the page.
            EXPECT_EQ(reply.Body.rfind("<!DOCTYPE html>", 0), 0u) << reply.Body;
            EXPECT_NE(reply.Body.find("href=\"/\""), std::string::npos);
        } else {
            // "gzip of " is 8 characters long, so the rest is the target: "gzip of /" gives "/".
            // It is fetched without asking for compression, and the body under test must unpack to
            // exactly those bytes.
            const std::string plain = Fetch(Port(), check.Body.substr(8)).Body;
            ASSERT_FALSE(plain.empty());
            EXPECT_EQ(Gunzip(reply.Body), plain);
            EXPECT_LT(reply.Body.size(), plain.size());
            // Its own tag, which names the same answer when revalidated.
            const std::string etag = reply.Field("etag");
            EXPECT_TRUE(etag.ends_with("-gzip\"")) << etag;
            EXPECT_EQ(Fetch(Port(), check.Target, check.Method, {{"If-None-Match", etag}}).Status, 304);
        }
    }
    // An answer's date is now, in the form HTTP gives dates.
    const std::regex date(R"([A-Z][a-z]{2}, \d\d [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d GMT)");
    EXPECT_TRUE(std::regex_match(Fetch(Port(), "/api/health").Field("date"), date));
    // HTTP/1.0 names no Host and is answered.
    EXPECT_EQ(StatusOf(ExchangeRaw(Port(), "GET /api/health HTTP/1.0\r\n\r\n").Received), 200);
}

TEST_F(ServerRoutes, RefusalsOfHeadCarryNoBody) {
    for (const std::string& raw : {std::string("HEAD /api/health HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"),
                                  std::string("HEAD /api/health HTTP/1.1\r\n\r\n"),
                                  "HEAD /api/health HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') +
                                      "\r\n\r\n"}) {
        SCOPED_TRACE(raw.substr(0, 60));
        const RawExchange exchange = ExchangeRaw(Port(), raw);
        // The three requests are refused for different reasons, a body, a missing Host and an
        // overlong header, so only the class of the status is checked.
        EXPECT_GE(StatusOf(exchange.Received), 400);
        const size_t end = exchange.Received.find("\r\n\r\n");
        ASSERT_NE(end, std::string::npos);
        // The answer must end with its blank line. A client expects no body after HEAD and would
        // take any further bytes for the start of the next answer.
        EXPECT_EQ(exchange.Received.size(), end + 4) << exchange.Received;
        EXPECT_NE(exchange.Received.find("Content-Length: "), std::string::npos);
    }
}

TEST_F(ServerRoutes, OneConnectionCarriesManyRequests) {
    HttpConnection connection(Port());
    for (int k = 0; k < 20; ++k) {
        // Even rounds ask for the analysis and odd ones for health, so each answer follows one of
        // another kind on the same connection, and bytes left over from the one before would show
        // up as a bad reply.
        const HttpReply reply = connection.Send(k % 2 ? "/api/health" : "/api/analyse?position=44989");
        ASSERT_EQ(reply.Status, 200) << k;
        EXPECT_TRUE(reply.KeepAlive);
    }
    // Requests sent together are answered in order.
    const std::string two = Get("/api/analyse?position=44989") + Get("/api/health");
    const RawExchange pipelined = ExchangeRaw(Port(), two);
    // The search starts at 1 to pass over the first status line at 0 and so finds the second. The
    // health text is then looked for only from there on, which proves the order of the answers.
    const size_t second = pipelined.Received.find("HTTP/1.1 200", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(pipelined.Received.find("\"distance\":0"), std::string::npos);
    EXPECT_NE(pipelined.Received.find("\"table\":\"loaded\"", second), std::string::npos);
}

TEST_F(ServerRoutes, EachRequestHasALineInTheAccessLog) {
    // The trailing & makes this target differ from the same question asked without it, so the
    // shared log can be searched for this very request. It also shows that the log keeps the
    // target as it was sent.
    ASSERT_EQ(Fetch(Port(), "/api/solve?position=93609&").Status, 200);
    // The reply can reach the client before the reader thread has stored the log line, so the text
    // is waited for instead of being looked up at once.
    ASSERT_TRUE(server_->AwaitOutput(" GET /api/solve?position=93609& 200 ", std::chrono::seconds(10)));
    const std::string log = server_->Output();
    const std::regex line(R"(\n\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z 127\.0\.0\.1 GET /api/solve\?position=93609& 200 (\d+) (\d+)\n)");
    // The match keeps iterators into the searched string, which is why the log is held in a named
    // copy that outlives it.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, line)) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    // The first number after the status is the size of the body, checked against the tool's JSON
    // for the same position. The second need only be a number.
    EXPECT_EQ(std::stoul(found[1].str()), ToolJson({"solve", "93609"}).size());
}

}  // namespace
}  // namespace staircase::testing
