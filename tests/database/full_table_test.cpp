// Whole builds of the distance table: the table itself, the build's reports
// and result, the same table from the portable successor finders, and a build
// whose save fails. Each takes a full build.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "database/bitboard.h"
#include "database/build.h"
#include "database/data_file.h"
#include "database/layered_search.h"
#include "database/successor_batch.h"
#include "recording_display.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::string PercentText(int64_t reached, const std::string& separator) {
    // The caption's own formatting is checked by the quick tests; here only
    // which percentage each report shows matters.
    const std::string caption = ProgressCaption(1, static_cast<int32_t>(reached), 0, separator);
    const size_t from = caption.find(": ") + 2;
    return caption.substr(from, caption.find('%') - from);
}

// Builds the table into the directory that the other slow tests read it from
// (FULL_TABLE_DIR), then checks everything the build promises about it.
TEST(FullTable, BuildsTheExactTableWithItsReports) {
    const fs::path directory = FULL_TABLE_DIR;
    fs::create_directories(directory);
    RecordingDisplay display;
    const BuildResult result = BuildDatabase(display, BuildOptions{directory, 0, nullptr});

    // The file: one byte per index, the goal alone at 0.
    const std::vector<uint8_t> table = ReadWholeFile(DataFilePath(directory));
    ASSERT_EQ(table.size(), static_cast<size_t>(PositionCount));
    EXPECT_EQ(table[GoalIndex], 0);
    std::array<int64_t, 256> histogram{};
    for (uint8_t distance : table) ++histogram[distance];
    EXPECT_EQ(histogram[0], 1);
    const int32_t greatest = result.GreatestDistance;
    ASSERT_GT(greatest, 0);
    ASSERT_LT(greatest, 32);
    EXPECT_GT(histogram[greatest], 0);
    // Every placement reaches the house: nothing is left at NotReached.
    for (int32_t distance = greatest + 1; distance < 256; ++distance) EXPECT_EQ(histogram[distance], 0) << distance;

    // The statistics rows: pass L writes row L - 1; the first counts the goal
    // too, the last is the greatest distance + 1 with 0.
    ASSERT_EQ(result.LayerCounts.size(), static_cast<size_t>(greatest + 1));
    EXPECT_EQ(result.LayerCounts[0], 1 + histogram[1]);
    for (int32_t row = 1; row < greatest; ++row) EXPECT_EQ(result.LayerCounts[row], histogram[row + 1]) << row;
    EXPECT_EQ(result.LayerCounts[greatest], 0);

    // The position expanded last: the greatest index at the greatest distance.
    int32_t last = PositionCount - 1;
    while (table[last] != greatest) --last;
    EXPECT_EQ(result.LastExpanded, PositionOfMask(MaskOfIndex(last)));

    // The calls: the two column widths, then for each pass its progress
    // reports (caption, board, messages) and its row (layer, count, update).
    const std::vector<DisplayCall>& calls = display.Calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, DisplayCall::ColumnWidth);
    EXPECT_EQ(calls[0].column, 0);
    EXPECT_EQ(calls[0].row, 68);
    EXPECT_EQ(calls[1].kind, DisplayCall::ColumnWidth);
    EXPECT_EQ(calls[1].column, 1);
    EXPECT_EQ(calls[1].row, 18);

    const std::string separator = UserDecimalSeparator();
    int64_t reports = 0;
    int64_t totalBefore = 0;  // positions with a distance before the pass
    int32_t layer = 1;
    size_t k = 2;
    while (k < calls.size()) {
        if (calls[k].kind == DisplayCall::Caption) {
            // Report number n comes when the count reaches n * 131,072, in the
            // pass that reaches it.
            ++reports;
            const int64_t reached = reports * ProgressInterval;
            ASSERT_LT(layer, greatest + 2);
            EXPECT_GT(reached, totalBefore);
            EXPECT_LE(reached, totalBefore + result.LayerCounts[layer - 1]);
            const std::string expected =
                "Создание базы (" + std::to_string(layer) + "): " + PercentText(reached, separator) + "%   ";
            EXPECT_EQ(calls[k].text.substr(0, expected.size()), expected) << "report " << reports;
            ASSERT_LT(k + 2, calls.size());
            ASSERT_EQ(calls[k + 1].kind, DisplayCall::Board);
            ASSERT_EQ(calls[k + 2].kind, DisplayCall::Messages);
            // The board shows a position being expanded: one at distance L - 1.
            const TPosition& shown = calls[k + 1].position;
            ASSERT_EQ(CountPieces(shown), PieceCount);
            EXPECT_EQ(table[PositionToIndex(shown)], layer - 1) << "report " << reports;
            k += 3;
        } else {
            ASSERT_LT(k + 2, calls.size());
            ASSERT_EQ(calls[k].kind, DisplayCall::Cell);
            EXPECT_EQ(calls[k].column, 1);
            EXPECT_EQ(calls[k].row, layer - 1);
            EXPECT_EQ(calls[k].text, std::to_string(layer));
            ASSERT_EQ(calls[k + 1].kind, DisplayCall::Cell);
            EXPECT_EQ(calls[k + 1].column, 0);
            EXPECT_EQ(calls[k + 1].row, layer - 1);
            EXPECT_EQ(calls[k + 1].text, std::to_string(result.LayerCounts[layer - 1]));
            EXPECT_EQ(calls[k + 2].kind, DisplayCall::Update);
            totalBefore += result.LayerCounts[layer - 1];
            ++layer;
            k += 3;
        }
    }
    EXPECT_EQ(layer, greatest + 2);
    EXPECT_EQ(totalBefore, PositionCount);
    // 1,939 * 131,072 is the last multiple not above the number of positions.
    EXPECT_EQ(reports, 1'939);
    // That the table is exactly the breadth-first search (every position one
    // more than its best successor) is left to `staircase-cli verify`, which
    // runs on it as the test verify_full_table.
}

// The whole search with the portable successor finders, as on a processor
// without AVX-512, gives the table that the build wrote, byte for byte.
TEST(PortableFinders, GiveTheSameTable) {
    TBuf distances;
    {
        LayeredSearch search(distances, 0, nullptr, PortableSuccessorFinders());
        for (int32_t layer = 1; search.RunPass(layer, {}) > 0; ++layer) ASSERT_LT(layer, 32);
    }
    std::ifstream file(DataFilePath(FULL_TABLE_DIR), std::ios::binary);
    ASSERT_TRUE(file) << "the table of build_full_table is missing";
    std::vector<char> block(1 << 20);
    int64_t offset = 0;
    while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0) {
        const int64_t got = file.gcount();
        ASSERT_LE(offset + got, int64_t{PositionCount});
        const auto* expected = reinterpret_cast<const uint8_t*>(block.data());
        const uint8_t* built = distances.Data() + offset;
        const auto [mismatch, unused] = std::mismatch(built, built + got, expected);
        ASSERT_EQ(mismatch, built + got) << "index " << offset + (mismatch - built);
        offset += got;
    }
    EXPECT_EQ(offset, int64_t{PositionCount});
}

TEST(FailingSave, PassesTheErrorOnAndLeavesNothing) {
    const fs::path directory =
        fs::temp_directory_path() / ("staircase-failing-save-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    // The data directory does not exist, so the save cannot create its file.
    RecordingDisplay display;
    EXPECT_THROW(BuildDatabase(display, BuildOptions{directory / "missing", 0, nullptr}), DataFileError);
    EXPECT_TRUE(fs::is_empty(directory));
    // The statistics rows were all written before the save.
    ASSERT_FALSE(display.Calls.empty());
    EXPECT_EQ(display.Calls.back().kind, DisplayCall::Update);
    fs::remove_all(directory);
}

}  // namespace
}  // namespace staircase
