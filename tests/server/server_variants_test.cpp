// The server with variants' tables beside the default one: each route's
// answer for variant= byte for byte the tool's --json, each table's own ETag,
// /api/variants, the errors for an unknown variant or one without a table, a
// folder of variants alone, and a reload that finds a new table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "http_client.h"
#include "run_cli.h"
#include "scratch_folder.h"
#include "served_table_fixture.h"
#include "server_process.h"

namespace staircase::testing {
namespace {

using nlohmann::json;

// Takes the command-line tool as the reference: answers of a running server are compared with what
// the tool prints for the same folder, or with a few fixed values. The suite's one folder holds
// three tables before its one server starts, and the fixture's tests only send requests, so their
// order does not matter. The last test needs a folder without tables and so makes its own.
// ToolJson adds the output options to the arguments and drops the final newline, which the
// server's body does not have.
std::string ToolJson(const std::string& folder, std::vector<std::string> args) {
    args.insert(args.end(), {"--json", "--data", folder});
    CliResult result = RunCli(STAIRCASE_CLI, args);
    if (!result.out.empty() && result.out.back() == '\n') result.out.pop_back();
    return result.out;
}

// ASSERT_EQ leaves only this function when it fails, which is why it returns void; the caller goes
// on with its next line.
void BuildVariant(const std::string& folder, const std::string& variant) {
    const CliResult built = RunCli(STAIRCASE_CLI, {"build", "--variant", variant, "--data", folder});
    ASSERT_EQ(built.status, 0) << built.err;
}

class ServerVariants : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder("server-variants");
        // The default table beside the variants', linked rather than copied.
        std::filesystem::create_hard_link(SharedTableFolder().Path() / "ГальмаДиагональ.dat",
                                          folder_->Path() / "ГальмаДиагональ.dat");
        BuildVariant(Folder(), "5x5-6");
        BuildVariant(Folder(), "4x4-9");
        server_ = new ServerProcess({"--data", Folder(), "--threads", "2"});
    }
    static void TearDownTestSuite() {
        // The server goes first, because it runs on the files of this folder.
        delete server_;
        delete folder_;
    }
    static std::string Folder() { return folder_->Path().string(); }
    static unsigned short Port() { return server_->Port(); }

    static inline ScratchFolder* folder_ = nullptr;
    static inline ServerProcess* server_ = nullptr;
};

TEST_F(ServerVariants, AnswersAreTheToolsJson) {
    ASSERT_NE(Port(), 0) << server_->Errors();
    const struct {
        std::string target;
        std::vector<std::string> tool;
    } cases[] = {
        {"/api/analyse?variant=5x5-6&position=d4,e4,f4,d5,e5,d6", {"analyse", "--variant", "5x5-6", "d4 e4 f4 d5 e5 d6"}},
        {"/api/analyse?variant=4x4-9&position=0", {"analyse", "--variant", "4x4-9", "0"}},
        {"/api/solve?variant=5x5-6&position=176685", {"solve", "--variant", "5x5-6", "176685"}},
        {"/api/stats?variant=4x4-9", {"stats", "--variant", "4x4-9"}},
        {"/api/random?variant=5x5-6&distance=7&seed=9", {"random", "--variant", "5x5-6", "--distance", "7", "--seed", "9"}},
    };
    for (const auto& c : cases) {
        const HttpReply reply = Fetch(Port(), c.target);
        EXPECT_EQ(reply.Status, 200) << c.target << ' ' << reply.Body;
        // For the stats the pattern below runs to the last slash within the quotes:
        // "table":"/a/b/x.dat" becomes "table":"x.dat".
        std::string expected = ToolJson(Folder(), c.tool);
        // The tool names the stats' table by its path, the server by its name.
        if (c.tool[0] == "stats") expected = std::regex_replace(expected, std::regex("\"table\":\"[^\"]*/"), "\"table\":\"");
        EXPECT_EQ(reply.Body, expected) << c.target;
    }
    // A line graded: each move's distance and cost, and the summary.
    const json graded = json::parse(Fetch(Port(), "/api/grade?variant=5x5-6&position=d4,e4,f4,d5,e5,d6&moves=d6e7,e5-f6").Body);
    // With an optimum of 9, two moves that cost 1 together leave 9 - 2 + 1 = 8 to go, so house is
    // false. Parsed JSON is compared, so the order of the keys does not matter.
    EXPECT_EQ(graded["summary"], json::parse(R"({"moves":2,"optimum":9,"cost":1,"house":false})"));
}

TEST_F(ServerVariants, EachTableHasItsOwnEtagAndTheListNamesThem) {
    const json listed = json::parse(Fetch(Port(), "/api/variants").Body);
    // Reading past the end of a const json array is undefined, so the size has to hold before the
    // entries are indexed.
    ASSERT_EQ(listed["variants"].size(), 3u);
    EXPECT_EQ(listed["variants"][0]["name"], "6x6-10");
    EXPECT_EQ(listed["variants"][0]["default"], true);
    EXPECT_EQ(listed["variants"][1]["name"], "4x4-9");
    // Six pieces on 25 squares can stand in C(25, 6) = 177100 ways, so this count tells that the
    // third entry is 5x5-6.
    EXPECT_EQ(listed["variants"][2]["placements"], 177100);
    std::set<std::string> etags;
    for (const char* target : {"/api/stats", "/api/stats?variant=4x4-9", "/api/stats?variant=5x5-6"}) {
        const HttpReply reply = Fetch(Port(), target);
        etags.insert(reply.Field("etag"));
        // Asked again with its ETag: not modified.
        HttpConnection connection(Port());
        EXPECT_EQ(connection.Send(target, http::verb::get, {{"If-None-Match", reply.Field("etag")}}).Status, 304) << target;
    }
    EXPECT_EQ(etags.size(), 3u);
    const json health = json::parse(Fetch(Port(), "/api/health").Body);
    EXPECT_EQ(health["table"], "loaded");
    // The default table has its own field, so this counts 2 where /api/variants lists 3.
    EXPECT_EQ(health["variants"].size(), 2u);
}

TEST_F(ServerVariants, UnknownOrMissingVariantsAndBadPositions) {
    // A name that is no variant gives 400, while 6x6-9 is a variant whose table was not built here
    // and gives 404. Each message is only a part of the error text and is looked for anywhere in
    // it.
    const struct {
        std::string target;
        int status;
        std::string message;
    } cases[] = {
        {"/api/analyse?variant=9x9-9&position=0", 400, "unknown variant \"9x9-9\" (the variants: 4x4-3,"},
        {"/api/analyse?variant=6x6-9&position=0", 404, "this server holds no table of 6x6-9"},
        {"/api/analyse?variant=5x5-6&position=c3,d4", 400, "unknown square name \"c3\" (squares of 5x5-6 are d4..h8)"},
        {"/api/analyse?variant=5x5-6&position=d4,e4", 400, "only 2 squares given, a position of 5x5-6 has exactly 6"},
        {"/api/random?variant=4x4-9&distance=20", 400, "no position of 4x4-9 has distance 20"},
        {"/api/grade?variant=5x5-6&position=176685&moves=d4h8", 400, "is not a move of"},
    };
    for (const auto& c : cases) {
        const HttpReply reply = Fetch(Port(), c.target);
        EXPECT_EQ(reply.Status, c.status) << c.target;
        EXPECT_NE(json::parse(reply.Body)["error"].get<std::string>().find(c.message), std::string::npos)
            << c.target << ": " << reply.Body;
    }
}

TEST(ServerVariantsAlone, ServedWithoutTheDefaultAndRefusedWithNoTable) {
    ScratchFolder folder("server-variants-alone");
    {
        // With no table at all the server ends by itself, so its exit status is awaited before its
        // errors are read.
        ServerProcess empty({"--data", folder.Path().string()});
        EXPECT_EQ(empty.Wait(), 1);
        EXPECT_NE(empty.Errors().find("nor is there a variant's table (staircase-NxN-K.dat)"), std::string::npos)
            << empty.Errors();
    }
    BuildVariant(folder.Path().string(), "4x4-3");
    ServerProcess server({"--data", folder.Path().string()});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    EXPECT_EQ(Fetch(server.Port(), "/api/analyse?variant=4x4-3&position=0").Status, 200);
    const HttpReply missing = Fetch(server.Port(), "/api/analyse?position=0");
    EXPECT_EQ(missing.Status, 404);
    EXPECT_NE(missing.Body.find("no table of 6x6-10"), std::string::npos);
    // A table built meanwhile is served after a reload.
    BuildVariant(folder.Path().string(), "4x4-6");
    server.Signal(SIGHUP);
    int status = 0;
    // The signal does not wait for the reload, so the test asks again every 50 ms until the table
    // is served. A hundred tries give it at least 5 seconds, and the last status seen is checked
    // after the loop.
    for (int k = 0; k < 100 && status != 200; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = Fetch(server.Port(), "/api/stats?variant=4x4-6").Status;
    }
    EXPECT_EQ(status, 200);
}

}  // namespace
}  // namespace staircase::testing
