// The API as its OpenAPI document describes it: the document served at
// /api/openapi.json is the one the build made, and a table of requests that
// reaches every route and every answer the server gives is checked, document
// and answers, by a maintained OpenAPI validator (check_answers.mjs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "http_client.h"
#include "run_cli.h"
#include "served_table_fixture.h"
#include "server_process.h"

namespace staircase::testing {
namespace {

using nlohmann::json;

// One row of the request table. The rows are written as target, method, status, and since Status
// has no default, each row has to state it.
struct Asked {
    std::string Target;
    http::verb Method = http::verb::get;
    int Status;
};

// Reads in binary mode, so that bytes come back without newline translation and can be compared
// exactly. A file that cannot be opened gives an empty string and not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ServerOpenApi, TheDocumentAndEveryAnswerAgree) {
    // The default table and a small variant's.
    ScratchFolder tables("staircase-openapi-tables");
    const std::string folder = tables.Path().string();
    // A hard link brings in the shared table without copying its data. It needs both folders on
    // one file system and throws otherwise. The build then works in the scratch folder and leaves
    // the shared one alone.
    std::filesystem::create_hard_link(SharedTableFolder().Path() / "ГальмаДиагональ.dat",
                                      tables.Path() / "ГальмаДиагональ.dat");
    const CliResult built = RunCli(STAIRCASE_CLI, {"build", "--variant", "4x4-6", "--data", folder});
    ASSERT_EQ(built.status, 0) << built.err;
    // A small share of the expensive routes, so that 429 is reached.
    ServerProcess server({"--data", folder, "--quiet", "--rate-limit", "12"});
    ASSERT_NE(server.Port(), 0) << server.Errors();

    const HttpReply document = Fetch(server.Port(), "/api/openapi.json");
    ASSERT_EQ(document.Status, 200);
    EXPECT_EQ(document.Field("content-type"), "application/json; charset=utf-8");
    // Compared byte for byte, so even a change of spacing or key order between the file and the
    // served body fails here.
    EXPECT_EQ(document.Body, ReadFile(STAIRCASE_OPENAPI_DOCUMENT));

    const std::string house = "h5,g6,h6,f7,g7,h7,e8,f8,g8,h8";
    // Order matters: all rows go to one server process, whose limiter remembers what was spent.
    // The two identical requests with count=100 show it, as the first is answered with 200 and the
    // second, right after it, with 429.
    const std::vector<Asked> table = {
        {"/api/analyse?position=44989", http::verb::get, 200},
        {"/api/analyse?position=" + house, http::verb::get, 200},
        {"/api/analyse?position=c3,d3", http::verb::get, 400},
        {"/api/analyse?position=44989", http::verb::post, 405},
        {"/api/analyse?position=44989", http::verb::options, 204},
        {"/api/solve?position=93609", http::verb::get, 200},
        {"/api/solve?position=" + house, http::verb::get, 200},
        {"/api/solve", http::verb::get, 400},
        {"/api/grade?position=93609&moves=g5h5", http::verb::get, 200},
        {"/api/grade?position=93609", http::verb::get, 200},
        {"/api/grade?position=93609&moves=zz", http::verb::get, 400},
        {"/api/grade?position=93609&moves=c3d4", http::verb::get, 400},
        {"/api/random?distance=3&seed=1", http::verb::get, 200},
        {"/api/random?distance=2&count=5&seed=2", http::verb::get, 200},
        {"/api/random?distance=40", http::verb::get, 400},
        {"/api/random?distance=3&count=100&seed=3", http::verb::get, 200},
        {"/api/random?distance=3&count=100&seed=3", http::verb::get, 429},
        {"/api/stats", http::verb::get, 200},
        {"/api/stats?x=1", http::verb::get, 400},
        {"/api/health", http::verb::get, 200},
        {"/api/health", http::verb::delete_, 405},
        {"/api/openapi.json", http::verb::get, 200},
        {"/api/variants", http::verb::get, 200},
        {"/api/analyse?variant=4x4-6&position=0", http::verb::get, 200},
        {"/api/analyse?variant=4x4-6&position=e5,f5", http::verb::get, 400},
        {"/api/analyse?variant=7x7-9&position=0", http::verb::get, 404},
        {"/api/solve?variant=4x4-6&position=e5,f5,g5,e6,f6,e7", http::verb::get, 200},
        {"/api/stats?variant=4x4-6", http::verb::get, 200},
    };
    json answers = json::array();
    // Holds the first ETag that an answer carries, whichever route gave it.
    std::string etag;
    for (const Asked& asked : table) {
        SCOPED_TRACE(asked.Target);
        const HttpReply reply = Fetch(server.Port(), asked.Target, asked.Method);
        // A wrong status ends the whole test, so the validator never sees a partial set of
        // answers.
        ASSERT_EQ(reply.Status, asked.Status);
        const std::string target = asked.Target;
        // The document lists paths without their query: "/api/solve?position=93609" is recorded as
        // "/api/solve". Without a '?', find gives npos and substr keeps the whole target.
        answers.push_back({{"path", target.substr(0, target.find('?'))},
                           {"method", std::string(http::to_string(asked.Method))},
                           {"status", reply.Status},
                           {"contentType", reply.Field("content-type")},
                           {"body", reply.Body}});
        if (etag.empty()) etag = reply.Field("etag");
    }
    for (json& answer : answers) {
        std::string method = answer["method"];
        // OpenAPI names its operations in lower case, while to_string gives "GET" or "DELETE". The
        // cast to unsigned char is needed because tolower is undefined for negative char values.
        for (char& c : method) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        answer["method"] = method;
    }
    // A revalidation: 304 without a body.
    const HttpReply kept = Fetch(server.Port(), "/api/stats", http::verb::get, {{"If-None-Match", etag}});
    ASSERT_EQ(kept.Status, 304);
    answers.push_back({{"path", "/api/stats"}, {"method", "get"}, {"status", 304}, {"contentType", ""}, {"body", ""}});

    ScratchFolder scratch("staircase-openapi");
    const std::string answersPath = (scratch.Path() / "answers.json").string();
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the validator opens it.
    std::ofstream(answersPath) << answers.dump();
    // The validator reads the same document file that the served body was compared with, so its
    // verdict holds for what the server sends.
    const CliResult checked = RunCli(STAIRCASE_NODE, {STAIRCASE_OPENAPI_CHECK, STAIRCASE_OPENAPI_MODULES,
                                                      STAIRCASE_OPENAPI_DOCUMENT, answersPath});
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("0 problems"), std::string::npos) << checked.out << checked.err;
}

}  // namespace
}  // namespace staircase::testing
