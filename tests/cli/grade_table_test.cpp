// grade on the complete table that the full_table fixture builds into
// STAIRCASE_FULL_TABLE_DIR (slow): lines of best and of costly moves, moves
// from standard input, an illegal move, JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace staircase::testing {
namespace {

const std::string TableDir = STAIRCASE_FULL_TABLE_DIR;
const std::string Start = "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6";

CliResult Grade(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "grade");
    args.insert(args.end(), {"--data", TableDir});
    return RunCli(STAIRCASE_CLI, args, {.input = input});
}

// The best line that solve prints, read back by grade from standard input
// as solve writes it: fourteen moves that cost nothing.
TEST(GradeTable, ABestLineCostsNothing) {
    const CliResult solved = RunCli(STAIRCASE_CLI, {"solve", Start, "--data", TableDir});
    ASSERT_EQ(solved.status, 0) << solved.err;
    std::string moves;
    for (const std::string& line : Lines(solved.out)) moves += line.substr(0, line.find(' ')) + " # from solve\n";
    const CliResult graded = Grade({Start, "-"}, "# the best line\n\n" + moves);
    ASSERT_EQ(graded.status, 0) << graded.err;
    const std::vector<std::string> lines = Lines(graded.out);
    ASSERT_EQ(lines.size(), 15u) << graded.out;
    EXPECT_EQ(lines[0], "e3f4 e3-f4 13 0");
    EXPECT_EQ(lines[13].substr(lines[13].size() - 4), " 0 0");
    EXPECT_EQ(lines[14], "moves 14, optimum 14, cost 0, in the house");
}

// A move that keeps the distance costs one; one that goes away costs two;
// each is printed with the distance after it.
TEST(GradeTable, CostlyMovesAreCountedAndLaterMovesAfterTheHouseIgnored) {
    const CliResult graded = Grade({"g5 h5 g6 f7 g7 h7 e8 f8 g8 h8", "g5h6", "h6g5", "g5h6", "h8g8"});
    ASSERT_EQ(graded.status, 0) << graded.err;
    const std::vector<std::string> lines = Lines(graded.out);
    ASSERT_EQ(lines.size(), 2u) << graded.out;
    EXPECT_EQ(lines[0], "g5h6 g5-h6 0 0");
    EXPECT_EQ(lines[1], "moves 1, optimum 1, cost 0, in the house");

    const CliResult costly = Grade({"g5 h5 g6 f7 g7 h7 e8 f8 g8 h8", "g5g4", "g4g5", "g5h6"});
    ASSERT_EQ(costly.status, 0) << costly.err;
    EXPECT_EQ(Lines(costly.out), (std::vector<std::string>{"g5g4 g5-g4 2 2", "g4g5 g4-g5 1 0", "g5h6 g5-h6 0 0",
                                                            "moves 3, optimum 1, cost 2, in the house"}));
}

TEST(GradeTable, AnIllegalMoveIsNamedAfterTheMovesBeforeIt) {
    const CliResult graded = Grade({Start, "e3f4", "c3-e3-e5-g7"});
    EXPECT_EQ(graded.status, 2);
    EXPECT_EQ(Lines(graded.out), (std::vector<std::string>{"e3f4 e3-f4 13 0", "moves 1, optimum 14, cost 0"}));
    EXPECT_NE(graded.err.find("move 2 \"c3-e3-e5-g7\""), std::string::npos) << graded.err;

    const CliResult garbled = Grade({Start, "e3"});
    EXPECT_EQ(garbled.status, 2);
    EXPECT_NE(garbled.err.find("\"e3\" is not a move"), std::string::npos) << garbled.err;
}

TEST(GradeTable, JsonCarriesEveryMoveAndTheSummary) {
    const CliResult graded = Grade({Start, "C6-c7", "--json"});
    ASSERT_EQ(graded.status, 0) << graded.err;
    EXPECT_NE(graded.out.find("\"distance\":14,\"moves\":[{\"move\":\"c6c7\",\"path\":[\"c6\",\"c7\"],\"index\":"),
              std::string::npos)
        << graded.out;
    EXPECT_NE(graded.out.find("\"summary\":{\"moves\":1,\"optimum\":14,\"cost\":"), std::string::npos) << graded.out;
}

}  // namespace
}  // namespace staircase::testing
