// analyse, solve, random and stats on the complete table that the full_table
// fixture builds into STAIRCASE_FULL_TABLE_DIR (slow): JSON parsed back and
// checked against the text answers, many positions with one load, draws at one
// distance, and the layer sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "run_cli.h"

namespace staircase::testing {
namespace {

using nlohmann::json;

const std::string TableDir = STAIRCASE_FULL_TABLE_DIR;
const std::string House = "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8";
const std::string Start = "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6";
const std::string FarPosition = "c3 d3 e3 f3 g3 h3 c4 d4 e4 h8";

std::string Joined(const json& squares) {
    std::string text;
    for (const auto& square : squares) {
        if (!text.empty()) text += ' ';
        text += square.get<std::string>();
    }
    return text;
}

// The JSON answer of analyse says what the text answer says, and more: each
// move's path runs from the square left to the square reached, its successor
// index is the one moves gives, and each piece's best is the least total of
// its moves, or null.
TEST(TableCommands, AnalyseJsonAgreesWithTheTextAndTheMoves) {
    for (const std::string& position : {House, Start, FarPosition}) {
        SCOPED_TRACE(position);
        const CliResult text = RunCli(STAIRCASE_CLI, {"analyse", position, "--data", TableDir});
        const CliResult answer = RunCli(STAIRCASE_CLI, {"analyse", position, "--data=" + TableDir, "--json"});
        const CliResult moves = RunCli(STAIRCASE_CLI, {"moves", position});
        ASSERT_EQ(answer.status, 0) << answer.err;
        const json analysis = json::parse(answer.out);
        const std::vector<std::string> lines = Lines(text.out);
        ASSERT_EQ(lines.size(), analysis["moves"].size() + 2);
        EXPECT_EQ(std::to_string(analysis["distance"].get<int>()), lines[0]);
        EXPECT_EQ(analysis["index"], std::stoi(RunCli(STAIRCASE_CLI, {"index", position}).out));
        EXPECT_EQ(analysis["position"].size(), 10u);
        const std::vector<std::string> successors = Lines(moves.out);
        for (size_t k = 0; k < analysis["moves"].size(); ++k) {
            const json& move = analysis["moves"][k];
            const std::string name = move["move"];
            EXPECT_EQ(name + " " + std::to_string(move["total"].get<int>()), lines[k + 1]);
            EXPECT_EQ(move["path"].front(), name.substr(0, 2));
            EXPECT_EQ(move["path"].back(), name.substr(2, 2));
            EXPECT_NE(std::find(successors.begin(), successors.end(),
                                name + " " + std::to_string(move["index"].get<int>())),
                      successors.end())
                << move.dump();
        }
        for (const auto& square : analysis["position"]) {
            int best = 99;
            for (const json& move : analysis["moves"])
                if (move["move"].get<std::string>().substr(0, 2) == square) best = std::min(best, move["total"].get<int>());
            const json& piece = analysis["pieces"][square.get<std::string>()];
            if (best == 99)
                EXPECT_TRUE(piece.is_null()) << square;
            else
                EXPECT_EQ(piece, best) << square;
        }
    }
    const json house = json::parse(RunCli(STAIRCASE_CLI, {"analyse", House, "--data", TableDir, "--json"}).out);
    EXPECT_EQ(house["distance"], 0);
    EXPECT_EQ(house["index"], 44989);
    EXPECT_EQ(house["moves"][0], json::parse(R"({"move":"h5g5","path":["h5","g5"],"total":2,"index":93609})"));
    EXPECT_EQ(house["pieces"]["h5"], 2);
}

// Many positions, one load: each answer is the one a single call gives, a bad
// line is named on standard error and the status is 2.
TEST(TableCommands, AnalyseAndSolveManyPositionsFromStandardInput) {
    const std::string input = "# three positions and a mistake\n" + Start + "\n\n" + FarPosition + "\nc3 d3\n" + House + "\n";
    for (const std::string command : {"analyse", "solve"}) {
        SCOPED_TRACE(command);
        std::string expected;
        for (const std::string& position : {Start, FarPosition, House})
            expected += RunCli(STAIRCASE_CLI, {command, position, "--data", TableDir}).out + "\n";
        const CliResult batch = RunCli(STAIRCASE_CLI, {command, "-", "--data", TableDir}, {.input = input});
        EXPECT_EQ(batch.status, 2);
        EXPECT_EQ(batch.out, expected);
        EXPECT_EQ(Lines(batch.err).size(), 1u) << batch.err;
        EXPECT_NE(batch.err.find(std::string(command) + ": line 5: only 2 squares"), std::string::npos) << batch.err;

        const CliResult jsonLines =
            RunCli(STAIRCASE_CLI, {command, "-", "--json", "--data", TableDir}, {.input = input});
        EXPECT_EQ(jsonLines.status, 2);
        const std::vector<std::string> objects = Lines(jsonLines.out);
        ASSERT_EQ(objects.size(), 4u) << jsonLines.out;
        EXPECT_EQ(Joined(json::parse(objects[0])["position"]), Start);
        EXPECT_EQ(json::parse(objects[2])["line"], 5);
        EXPECT_EQ(json::parse(objects[3])["distance"], 0);
    }
}

// The way home from the start, each move shown by its shortest chain where
// longer chains make the same move, exactly as the tool has always written it.
TEST(TableCommands, SolveShowsEachMoveByItsShortestChain) {
    const CliResult result = RunCli(STAIRCASE_CLI, {"solve", Start, "--data", TableDir});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "e3-f4 13\n"
              "d4-e5 12\n"
              "e5-f6 11\n"
              "c3-e3-e5-g7 10\n"
              "d3-f5-f7-h7 9\n"
              "f3-f5-f7 8\n"
              "c4-e6-g8 7\n"
              "c6-c4-e6-g6-e8 6\n"
              "c5-e5-e3-g5 5\n"
              "d5-f3-f5-h5 4\n"
              "e4-g4-g6 3\n"
              "f4-h6-h8 2\n"
              "g5-h6 1\n"
              "f6-f8 0\n");
}

// solve's JSON: one move per line of the text, each a path and the distance
// left, down to the house.
TEST(TableCommands, SolveJsonWalksHome) {
    const CliResult text = RunCli(STAIRCASE_CLI, {"solve", FarPosition, "--data", TableDir});
    const CliResult answer = RunCli(STAIRCASE_CLI, {"solve", FarPosition, "--data", TableDir, "--json"});
    ASSERT_EQ(answer.status, 0) << answer.err;
    const json solution = json::parse(answer.out);
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(solution["moves"].size(), lines.size());
    EXPECT_EQ(solution["distance"], static_cast<int>(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k) {
        const json& move = solution["moves"][k];
        std::string path;
        for (const auto& square : move["path"]) {
            if (!path.empty()) path += '-';
            path += square.get<std::string>();
        }
        EXPECT_EQ(path + " " + std::to_string(move["distance"].get<int>()), lines[k]);
        EXPECT_EQ(move["move"], move["path"].front().get<std::string>() + move["path"].back().get<std::string>());
    }
    EXPECT_EQ(solution["moves"].back()["index"], 44989);
}

// Drawn positions have exactly the distance asked for, and the same seed
// draws the same positions.
TEST(TableCommands, RandomDrawsPositionsAtTheDistanceAsked) {
    for (int distance : {1, 9, 16}) {
        SCOPED_TRACE(distance);
        const std::vector<std::string> args = {"random", "--distance", std::to_string(distance), "--count", "20",
                                               "--seed", "12", "--data", TableDir};
        const CliResult drawn = RunCli(STAIRCASE_CLI, args);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(RunCli(STAIRCASE_CLI, args).out, drawn.out);
        const std::vector<std::string> positions = Lines(drawn.out);
        ASSERT_EQ(positions.size(), 20u);
        const CliResult analysed =
            RunCli(STAIRCASE_CLI, {"analyse", "-", "--json", "--data", TableDir}, {.input = drawn.out});
        ASSERT_EQ(analysed.status, 0) << analysed.err;
        const std::vector<std::string> answers = Lines(analysed.out);
        ASSERT_EQ(answers.size(), 20u);
        for (size_t k = 0; k < answers.size(); ++k) {
            const json answer = json::parse(answers[k]);
            EXPECT_EQ(answer["distance"], distance);
            EXPECT_EQ(Joined(answer["position"]), positions[k]);  // ten squares, ascending
        }
    }
    const CliResult one = RunCli(STAIRCASE_CLI, {"random", "--distance=12", "--data=" + TableDir, "--json"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(Lines(one.out).size(), 1u);
    EXPECT_EQ(json::parse(one.out)["distance"], 12);
    const CliResult beyond = RunCli(STAIRCASE_CLI, {"random", "--distance", "17", "--data", TableDir});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "");
    EXPECT_NE(beyond.err.find("no position has distance 17 (the distances in this table go from 0 to 16)"),
              std::string::npos)
        << beyond.err;
}

TEST(TableCommands, StatsCountsEveryLayer) {
    const CliResult text = RunCli(STAIRCASE_CLI, {"stats", "--data", TableDir});
    const CliResult answer = RunCli(STAIRCASE_CLI, {"stats", "--data", TableDir, "--json"});
    ASSERT_EQ(answer.status, 0) << answer.err;
    const json stats = json::parse(answer.out);
    EXPECT_EQ(stats["greatest_distance"], 16);
    EXPECT_EQ(stats["total"], 254'186'856);
    const json& layers = stats["layers"];
    ASSERT_EQ(layers.size(), 17u);
    int64_t sum = 0;
    for (size_t d = 0; d < layers.size(); ++d) {
        EXPECT_EQ(layers[d]["distance"], static_cast<int>(d));
        sum += layers[d]["positions"].get<int64_t>();
    }
    EXPECT_EQ(sum, 254'186'856);
    EXPECT_EQ(layers[0]["positions"], 1);
    EXPECT_EQ(layers[1]["positions"], 24);
    EXPECT_EQ(layers[16]["positions"], 120);

    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 19u) << text.out;
    EXPECT_EQ(lines[0], "distance   positions");
    EXPECT_EQ(lines[17], "      16         120  #");
    EXPECT_EQ(lines[18], "   total   254186856");
    // The largest layer has the longest bar.
    EXPECT_EQ(lines[11].substr(lines[11].find('#')), std::string(40, '#'));
}

}  // namespace
}  // namespace staircase::testing
