// The index, position and moves subcommands and the tool's own command line,
// run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_cli.h"

namespace staircase::testing {
namespace {

// Runs the tool as a process of its own through RunCli and checks its exit status, standard output
// and standard error. Two constant tables hold most of the inputs: accepted command lines are
// compared with the whole output, refused ones with a part of the message. Two further tests pick
// entries out of a longer moves list and look for command names in the help. The tests share
// nothing but constants, so their order does not matter.
struct AnsweredCase {
    std::vector<std::string> args;
    std::string out;
};

// The first three rows give one set of squares as one argument, as ten, and in capitals, reversed,
// with commas: all must yield 253873520. Indices 0 and 44989 are checked in both directions, and
// 254186855 is the last one accepted. Each row needs at least two arguments, because the trace
// reads args[1].
const AnsweredCase answeredCases[] = {
    {{"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"}, "253873520\n"},
    {{"index", "c3", "d3", "e3", "f3", "c4", "d4", "e4", "c5", "d5", "c6"}, "253873520\n"},
    {{"index", "C6,D5,C5,E4,D4,C4,F3,E3,D3,C3"}, "253873520\n"},
    {{"index", "h8 g8 f8 e8 h7 g7 f7 h6 g6 h5"}, "44989\n"},
    {{"index", "e7 f7 g7 h7 c8 d8 e8 f8 g8 h8"}, "0\n"},
    {{"position", "0"}, "e7 f7 g7 h7 c8 d8 e8 f8 g8 h8\n"},
    {{"position", "44989"}, "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8\n"},
    {{"position", "254186854"}, "c3 d3 e3 f3 g3 h3 c4 d4 e4 g8\n"},
    {{"position", "254186855"}, "c3 d3 e3 f3 g3 h3 c4 d4 e4 h8\n"},
    {{"moves", "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"},
     "h5g5 93609\nh5h4 1962487\nh5g4 3269991\ng6f6 46276\ng6g5 141514\ng6f5 233892\nh6g5 142306\n"
     "f7e7 45017\nf7f6 47852\nf7e6 50855\ng7f6 47873\ne8d8 44990\ne8e7 45068\ne8d7 45152\nf8e7 45069\n"
     "h6f6 47068\nh6h4 2011184\ng7e7 45038\ng7g5 143111\nh7f5 235504\nf8d8 44991\nf8f6 47904\n"
     "g8e6 50909\nh8f6 47905\n"},
};

TEST(IndexCommands, AnswerOnStandardOutput) {
    for (const auto& c : answeredCases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const auto result = RunCli(STAIRCASE_CLI, c.args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

// Repeated chain ends are listed once per entry: this position has 48
// entries, the steps first, and fifteen chains of the piece on c3 from entry 25.
TEST(IndexCommands, MovesListsOneLinePerEntry) {
    const auto result = RunCli(STAIRCASE_CLI, {"moves", "c3 d3 c4 d4 e4 d5 h7 f8 g8 h8"});
    ASSERT_EQ(result.status, 0);
    std::vector<std::string> moves;
    // Steps from line start to line start and keeps the two squares, as "h5g5" from "h5g5 93609".
    // The output must end in a newline: only then does the last find + 1 equal the size and end
    // the loop.
    for (std::size_t at = 0; at < result.out.size(); at = result.out.find('\n', at) + 1)
        moves.push_back(result.out.substr(at, 4));
    // Fatal on a mismatch, since the checks below index up to entry 47.
    ASSERT_EQ(moves.size(), 48u);
    EXPECT_EQ(moves[0], "d3e3");
    // The steps fill entries 0 to 24, so this is the first chain.
    EXPECT_EQ(moves[25], "c3e3");
    EXPECT_EQ(std::count(moves.begin(), moves.end(), "c3e5"), 5);
    EXPECT_EQ(moves[47], "h8h6");
}

struct RejectedCase {
    std::vector<std::string> args;
    std::string named;  // a part of the message
};

// 254186856 is one past the last index. 4294967296 is 2^32, which would become the valid index 0
// if cut to 32 bits.
const RejectedCase rejectedCases[] = {
    {{}, "missing command"},
    {{"indices"}, "unknown command \"indices\""},
    {{"index"}, "missing argument"},
    {{"index", ""}, "no squares"},
    {{"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5"}, "only 9"},
    {{"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6 c7"}, "\"c7\" is the 11th"},
    {{"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5 d5"}, "\"d5\" is given twice"},
    {{"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5 b6"}, "unknown square name \"b6\""},
    {{"index", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6", "--frobnicate"}, "unknown option \"--frobnicate\""},
    {{"position"}, "missing argument"},
    {{"position", "-1"}, "not an index: \"-1\""},
    {{"position", "254186856"}, "out of range"},
    {{"position", "4294967296"}, "out of range"},
    {{"position", "12abc"}, "not an index: \"12abc\""},
    {{"position", "1", "2"}, "one index expected"},
    {{"moves"}, "missing argument"},
    {{"moves", "c3 d3 e3 f3 c4 d4 e4 c5 d5 i9"}, "unknown square name \"i9\""},
};

TEST(IndexCommands, RejectBadInputWithOneLineAndStatusTwo) {
    for (const auto& c : rejectedCases) {
        SCOPED_TRACE(c.args.empty() ? "(no arguments)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const auto result = RunCli(STAIRCASE_CLI, c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        // With the check after it, this makes the message one complete line: a single newline, at
        // the very end.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
    }
}

TEST(IndexCommands, HelpNamesEveryCommand) {
    const auto result = RunCli(STAIRCASE_CLI, {"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The spaces around the name match it as an indented list entry, not as a word inside a
    // sentence.
    for (const char* command : {"index", "position", "moves", "build", "analyse", "solve", "verify", "random", "stats"})
        EXPECT_NE(result.out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

}  // namespace
}  // namespace staircase::testing
