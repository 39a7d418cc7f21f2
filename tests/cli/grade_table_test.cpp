// grade on the complete table that the full_table fixture builds into
// STAIRCASE_FULL_TABLE_DIR (slow): lines of best and of costly moves, moves
// from standard input, an illegal move, JSON, a record as the window copies
// it, and moves without end from standard input in bounded memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/position_text.h"
#include "run_cli.h"
#include "study/record_text.h"
#include "study/study.h"
#include "test_positions.h"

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

// The best line from the start, as solve prints it.
std::vector<std::string> BestLine() {
    const CliResult solved = RunCli(STAIRCASE_CLI, {"solve", Start, "--data", TableDir});
    EXPECT_EQ(solved.status, 0) << solved.err;
    std::vector<std::string> moves;
    for (const std::string& line : Lines(solved.out)) moves.push_back(line.substr(0, line.find(' ')));
    return moves;
}

// A line longer than any move is a bad move like any other: the moves
// before it and the summary are printed, in JSON the document with the error.
TEST(GradeTable, ALongLineIsABadMoveAfterTheMovesBeforeIt) {
    std::string input = "e3f4\n";
    input.append(5000, 'x');
    input += "\ne3f4\n";
    const CliResult text = Grade({Start, "-"}, input);
    EXPECT_EQ(text.status, 2);
    EXPECT_EQ(Lines(text.out), (std::vector<std::string>{"e3f4 e3-f4 13 0", "moves 1, optimum 14, cost 0"}));
    EXPECT_NE(text.err.find("move 2 (line 2) is a line of more than 4096 bytes"), std::string::npos) << text.err;

    const CliResult json = Grade({Start, "-", "--json"}, input);
    EXPECT_EQ(json.status, 2);
    const auto document = nlohmann::json::parse(json.out);
    ASSERT_EQ(document["moves"].size(), 1u) << json.out;
    EXPECT_EQ(document["summary"]["moves"], 1);
    EXPECT_NE(document["error"].get<std::string>().find("more than 4096 bytes"), std::string::npos) << json.out;
}

// The record as the window copies it (its own text, from the study): its
// first line is the position, which must be the one given; the distances
// behind '#' are comments.
TEST(GradeTable, ARecordCopiedFromTheWindowGrades) {
    const std::vector<std::string> best = BestLine();
    ASSERT_EQ(best.size(), 14u);
    std::string written = Start + "\n";
    for (const std::string& move : best) written += move + "\n";
    TStudy study;
    const TStudy::TReplay replay = study.ReplayRecord(written);
    ASSERT_TRUE(replay.IsRecord);
    ASSERT_FALSE(replay.BadMove.has_value()) << replay.BadMoveText;
    TPlayRecord record = study.Record(false);
    const std::string plain = RecordText(record);
    record.Graded = true;
    for (size_t k = 0; k < record.Moves.size(); ++k) record.Moves[k].DistanceAfter = 13 - static_cast<int32_t>(k);
    const std::string graded = RecordText(record);
    ASSERT_EQ(graded.substr(0, graded.find('\n')), Start);
    ASSERT_NE(graded.find(" # 13\n"), std::string::npos);

    for (const std::string& copied : {plain, graded, "# pasted\n\n" + graded}) {
        SCOPED_TRACE(copied.substr(0, 60));
        for (const std::string& position : {Start, std::string("253873520")}) {
            const CliResult result = Grade({position, "-"}, copied);
            ASSERT_EQ(result.status, 0) << result.err;
            const std::vector<std::string> lines = Lines(result.out);
            ASSERT_EQ(lines.size(), 15u) << result.out;
            EXPECT_EQ(lines[14], "moves 14, optimum 14, cost 0, in the house");
        }
    }

    const std::string other = "d3 e3 f3 g3 c4 d4 e4 c5 d5 c6";
    const CliResult mismatch = Grade({other, "-"}, graded);
    EXPECT_EQ(mismatch.status, 2);
    EXPECT_EQ(mismatch.out, "");
    EXPECT_EQ(mismatch.err, "staircase-cli: grade: line 1: the record starts from " + Start +
                                ", not from the position given, " + other + "\n");
    const CliResult garbled = Grade({Start, "-"}, "c3 d3 x9\n" + best[0] + "\n");
    EXPECT_EQ(garbled.status, 2);
    EXPECT_NE(garbled.err.find("line 1: neither a move nor the record's position"), std::string::npos)
        << garbled.err;
}

// Writes `pair` to `fd` again and again until the reader stops reading.
void FeedEndlessly(int fd, const std::string& pair) {
    std::string block;
    while (block.size() < 65536) block += pair;
    while (true) {
        const ssize_t written = ::write(fd, block.data(), block.size());
        if (written < 0 && errno != EINTR) return;
    }
}

// Moves without end from standard input: grade reads them as they come and
// keeps none. Text grades every one; JSON stops at its limit, with the
// document up to it and the error naming the limit. The tool's peak memory
// stays that of a short line plus a few MB (before, it grew with the input).
TEST(GradeTable, MovesWithoutEndAreGradedInBoundedMemory) {
    const CliResult shortLine = Grade({Start, "-"}, "e3f4\nf4e3\n");
    ASSERT_EQ(shortLine.status, 0) << shortLine.err;
    const long bound = shortLine.peakKilobytes + 16 * 1024;

    // A million moves there and back, then the best line: text has no limit.
    std::string input;
    for (int k = 0; k < 500000; ++k) input += "e3f4\nf4e3\n";
    for (const std::string& move : BestLine()) input += move + '\n';
    const CliResult text = Grade({Start, "-"}, input);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 1000015u);
    EXPECT_EQ(lines[999999], "f4e3 f4-e3 14 2");
    EXPECT_EQ(lines.back(), "moves 1000014, optimum 14, cost 1000000, in the house");
    EXPECT_LE(text.peakKilobytes, bound);

    std::vector<std::string> args = {"grade", Start, "-", "--json", "--data", TableDir};
    const CliResult json = RunCli(STAIRCASE_CLI, args,
                                  {.inputKind = CliInput::Fed, .feed = [](int fd) { FeedEndlessly(fd, "e3f4\nf4e3\n"); }});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.err, "staircase-cli: grade: move 100001: --json grades at most 100000 moves\n");
    const auto document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["moves"].size(), 100000u);
    EXPECT_EQ(document["summary"]["moves"], 100000);
    EXPECT_EQ(document["error"], "move 100001: --json grades at most 100000 moves");
    EXPECT_LE(json.peakKilobytes, bound);

    // Text from the endless feed runs until the feed is cut: here the house
    // is never reached, so a move that is no move ends it.
    args = {"grade", Start, "-", "--data", TableDir};
    const CliResult cut = RunCli(STAIRCASE_CLI, args, {.inputKind = CliInput::Fed, .feed = [](int fd) {
        std::string block;
        for (int k = 0; k < 200000; ++k) block += "e3f4\nf4e3\n";
        block += "h8h8\n";
        for (size_t at = 0; at < block.size();) {
            const ssize_t written = ::write(fd, block.data() + at, block.size() - at);
            if (written <= 0) return;
            at += static_cast<size_t>(written);
        }
        FeedEndlessly(fd, "e3f4\n");
    }});
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(Lines(cut.out).back(), "moves 400000, optimum 14, cost 400000");
    EXPECT_NE(cut.err.find("move 400001 \"h8h8\""), std::string::npos) << cut.err;
    EXPECT_LE(cut.peakKilobytes, bound);
}

}  // namespace
}  // namespace staircase::testing
