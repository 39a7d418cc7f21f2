// analyse, solve and verify on the complete table that the full_table fixture
// builds into STAIRCASE_FULL_TABLE_DIR (slow). That verify finds the table
// itself sound is the test verify_full_table of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "run_cli.h"
#include "scratch_folder.h"
#include "test_positions.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;

const std::string TableDir = STAIRCASE_FULL_TABLE_DIR;
const std::string House = "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8";
// The position with the greatest index, far from the house.
const std::string FarPosition = "c3 d3 e3 f3 g3 h3 c4 d4 e4 h8";

std::vector<std::string> Words(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) words.push_back(word);
    return words;
}

TEST(AnalyseTable, TheHouseIsAtDistanceZeroAndEveryMoveGivesTwo) {
    const CliResult result = RunCli(STAIRCASE_CLI, {"analyse", House, "--data", TableDir});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 1u + 24u + 1u) << result.out;
    EXPECT_EQ(lines[0], "0");
    // All totals are equal, so the exchange sort keeps the generator's order.
    EXPECT_EQ(lines[1], "h5g5 2");
    EXPECT_EQ(lines[24], "h8f6 2");
    for (size_t k = 1; k <= 24; ++k) EXPECT_EQ(lines[k].substr(4), " 2") << lines[k];
    EXPECT_EQ(lines[25], "pieces: h5=2 g6=2 h6=2 f7=2 g7=2 h7=2 e8=2 f8=2 g8=2 h8=2");

    const CliResult json = RunCli(STAIRCASE_CLI, {"analyse", House, "--data", TableDir, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"index\":44989,\"distance\":0,\"moves\":[{\"move\":\"h5g5\",\"path\":[\"h5\",\"g5\"],"
                            "\"total\":2,"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"pieces\":{\"h5\":2,\"g6\":2,"), std::string::npos) << json.out;
}

// The best move of a far position leads one closer, the totals never fall,
// and each piece's best is the least total of its own moves.
TEST(AnalyseTable, AFarPositionsMovesAreSortedBestFirst) {
    const CliResult result = RunCli(STAIRCASE_CLI, {"analyse", FarPosition, "--data", TableDir});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GE(lines.size(), 3u);
    const int distance = std::stoi(lines[0]);
    EXPECT_GT(distance, 10);
    std::vector<int> totals;
    for (size_t k = 1; k + 1 < lines.size(); ++k) totals.push_back(std::stoi(lines[k].substr(5)));
    EXPECT_EQ(totals.front(), distance);
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    for (int total : totals) EXPECT_GE(total, distance);
    for (int total : totals) EXPECT_LE(total, distance + 2);
    for (const std::string& piece : Words(lines.back().substr(std::string("pieces: ").size()), ' ')) {
        const std::string square = piece.substr(0, 2);
        int best = 99;
        for (size_t k = 1; k + 1 < lines.size(); ++k)
            if (lines[k].substr(0, 2) == square) best = std::min(best, std::stoi(lines[k].substr(5)));
        EXPECT_EQ(piece, square + "=" + std::to_string(best));
    }
}

// Each line of the solution is a legal move (every hop of a chain a jump over
// a piece onto an empty square) that leaves one move less, down to the house.
TEST(AnalyseTable, SolveWalksIntoTheHouseOneCloserEachMove) {
    const CliResult analysed = RunCli(STAIRCASE_CLI, {"analyse", FarPosition, "--data", TableDir});
    ASSERT_EQ(analysed.status, 0) << analysed.err;
    const int distance = std::stoi(Lines(analysed.out)[0]);

    const CliResult result = RunCli(STAIRCASE_CLI, {"solve", FarPosition, "--data", TableDir});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(static_cast<int>(lines.size()), distance) << result.out;

    TPosition position = PositionOfSquares(FarPosition);
    for (size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(lines[k]);
        const std::vector<std::string> parts = Words(lines[k], ' ');
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(std::stoi(parts[1]), distance - 1 - static_cast<int>(k));
        std::vector<int32_t> cells;
        for (const std::string& name : Words(parts[0], '-')) cells.push_back(CellNamed(name));
        ASSERT_GE(cells.size(), 2u);
        ASSERT_EQ(position[cells.front()], Piece);
        TPosition next = position;
        next[cells.front()] = Empty;
        if (cells.size() > 2 || std::abs(RowOfCell(cells[0]) - RowOfCell(cells[1])) == 2 ||
            std::abs(ColumnOfCell(cells[0]) - ColumnOfCell(cells[1])) == 2) {
            for (size_t hop = 1; hop < cells.size(); ++hop) {
                const int32_t middle = (cells[hop - 1] + cells[hop]) / 2;
                EXPECT_EQ(next[middle], Piece);
                EXPECT_EQ(next[cells[hop]], Empty);
            }
        }
        next[cells.back()] = Piece;
        const MoveList moves = GenerateMoves(position);
        EXPECT_TRUE(std::find(moves.begin(), moves.end(), next) != moves.end());
        position = next;
    }
    EXPECT_EQ(position, GoalPosition);

    const CliResult home = RunCli(STAIRCASE_CLI, {"solve", House, "--data", TableDir});
    EXPECT_EQ(home.status, 0);
    EXPECT_EQ(home.out, "");
}

// One byte two more than it should be: the position now has a move more than
// one closer, which only the check of the moves can see.
TEST(AnalyseTable, VerifyFindsOneChangedByte) {
    const ScratchFolder folder("staircase-verify");
    const fs::path copy = folder.Path();
    const std::string name = "ГальмаДиагональ.dat";
    fs::copy_file(fs::path(TableDir) / name, copy / name);
    const int32_t changed = PositionToIndex(PositionOfSquares(FarPosition));
    {
        std::fstream file(copy / name, std::ios::binary | std::ios::in | std::ios::out);
        file.seekg(changed);
        const int value = file.get();
        file.seekp(changed);
        file.put(static_cast<char>(value + 2));
    }
    const CliResult result = RunCli(STAIRCASE_CLI, {"verify", "--data", copy.string()});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GE(lines.size(), 5u) << result.out;
    EXPECT_EQ(lines[2], "bytes at most 16: ok");
    EXPECT_EQ(lines[4].substr(lines[4].size() - 6), "FAILED") << lines[4];
    EXPECT_EQ(Lines(result.out).back(), "not sound");
}

}  // namespace
}  // namespace staircase::testing
