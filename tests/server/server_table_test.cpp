// The server on the complete table (slow): for a thousand positions drawn at
// every distance, each route's answer byte for byte the tool's, the tool
// answering them all from one load (JSON Lines), the server one request at a
// time over one kept-alive connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http_client.h"
#include "run_cli.h"
#include "server_process.h"

namespace staircase::testing {
namespace {

const std::string TableDir = STAIRCASE_FULL_TABLE_DIR;

TEST(ServerOnTheTable, AnswersAreTheToolsForAThousandPositions) {
    ServerProcess server({"--data", TableDir, "--quiet"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    HttpConnection connection(server.Port());

    std::string positions;
    for (int distance = 1; distance <= 16; ++distance) {
        const std::string query = "distance=" + std::to_string(distance) + "&count=63&seed=" + std::to_string(distance);
        const CliResult drawn = RunCli(STAIRCASE_CLI, {"random", "--distance", std::to_string(distance), "--count",
                                                       "63", "--seed", std::to_string(distance), "--data", TableDir});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        positions += drawn.out;
        const CliResult drawnJson = RunCli(STAIRCASE_CLI, {"random", "--distance", std::to_string(distance), "--count",
                                                           "63", "--seed", std::to_string(distance), "--json", "--data",
                                                           TableDir});
        EXPECT_EQ(connection.Send("/api/random?" + query).Body + '\n', drawnJson.out) << query;
    }
    const std::vector<std::string> lines = Lines(positions);
    for (const std::string command : {"analyse", "solve"}) {
        const CliResult answers = RunCli(STAIRCASE_CLI, {command, "-", "--json", "--data", TableDir}, {.input = positions});
        ASSERT_EQ(answers.status, 0) << answers.err;
        const std::vector<std::string> expected = Lines(answers.out);
        ASSERT_EQ(expected.size(), lines.size());
        for (size_t k = 0; k < lines.size(); ++k) {
            std::string squares = lines[k];
            for (char& c : squares)
                if (c == ' ') c = ',';
            const HttpReply reply = connection.Send("/api/" + command + "?position=" + squares);
            ASSERT_EQ(reply.Status, 200) << squares;
            ASSERT_EQ(reply.Body, expected[k]) << command << ' ' << squares;
        }
    }
    // A graded line: the first three moves of the solution of each twentieth position.
    for (size_t k = 0; k < lines.size(); k += 20) {
        const CliResult solution = RunCli(STAIRCASE_CLI, {"solve", lines[k], "--data", TableDir});
        std::vector<std::string> args{"grade", lines[k]};
        std::string moves;
        for (const std::string& step : Lines(solution.out)) {
            if (args.size() == 5) break;
            const std::string path = step.substr(0, step.find(' '));
            args.push_back(path);
            moves += (moves.empty() ? "" : ",") + path;
        }
        args.insert(args.end(), {"--json", "--data", TableDir});
        std::string squares = lines[k];
        for (char& c : squares)
            if (c == ' ') c = ',';
        EXPECT_EQ(connection.Send("/api/grade?position=" + squares + "&moves=" + moves).Body + '\n',
                  RunCli(STAIRCASE_CLI, args).out);
    }
    // The same stats, with the table's file named without its folder.
    std::string stats = RunCli(STAIRCASE_CLI, {"stats", "--json", "--data", TableDir}).out;
    const std::string folder = std::string(TableDir) + "/";
    if (const size_t at = stats.find(folder); at != std::string::npos) stats.erase(at, folder.size());
    EXPECT_EQ(connection.Send("/api/stats").Body + '\n', stats);
}

}  // namespace
}  // namespace staircase::testing
