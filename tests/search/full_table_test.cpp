// Whole builds of the distance table: the table itself, the build's reports
// and result, the same table from the portable successor finders, and a build
// whose save fails. Each takes a full build.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/bitboard.h"
#include "search/build.h"
#include "table/data_file.h"
#include "table/folder_room.h"
#include "search/layered_search.h"
#include "search/successor_batch.h"
#include "analysis/table_check.h"
#include "analysis/table_check_file.h"
#include "file_size_limit.h"
#include "recording_observer.h"
#include "scratch_folder.h"
#include "table_signature.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::FileSizeLimit;
using staircase::testing::ScratchFolder;

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Builds the table into the directory that the other slow tests read it from
// (FULL_TABLE_DIR), then checks everything the build promises about it.
TEST(FullTable, BuildsTheExactTableWithItsReports) {
    const fs::path directory = FULL_TABLE_DIR;
    fs::create_directories(directory);
    RecordingObserver observer;
    const BuildResult result = BuildDatabase(observer, BuildOptions{directory, 0, nullptr});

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

    // The table's signature: its greatest distance, the number of positions
    // at every distance, and the digest of the whole file.
    EXPECT_EQ(greatest, GreatestDistanceOfTheTable);
    for (int32_t distance = 0; distance <= GreatestDistanceOfTheTable; ++distance)
        EXPECT_EQ(histogram[distance], PositionsAtDistance[distance]) << "distance " << distance;
    EXPECT_EQ(Sha256Hex(table.data(), table.size()), TableSha256);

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

    // The events: for each pass its start, its progress reports, then its
    // count; after the last pass, done.
    const std::vector<BuildEvent>& events = observer.Events;
    int64_t reports = 0;
    int64_t totalBefore = 0;  // positions with a distance before the pass
    int32_t layer = 1;
    size_t k = 0;
    double elapsed = 0;
    while (k < events.size() && events[k].kind != BuildEvent::Done) {
        ASSERT_EQ(events[k].kind, BuildEvent::PassStarted) << "event " << k;
        EXPECT_EQ(events[k].layer, layer);
        for (++k; k < events.size() && events[k].kind == BuildEvent::Progress; ++k) {
            // Report number n comes when the count reaches n * 131,072, in the
            // pass that reaches it.
            ++reports;
            const BuildEvent& report = events[k];
            ASSERT_LT(layer, greatest + 2);
            EXPECT_EQ(report.layer, layer) << "report " << reports;
            EXPECT_EQ(report.count, reports * ProgressInterval);
            EXPECT_GT(report.count, totalBefore);
            EXPECT_LE(report.count, totalBefore + result.LayerCounts[layer - 1]);
            EXPECT_GE(report.elapsedSeconds, elapsed);
            elapsed = report.elapsedSeconds;
            // A position being expanded: one at distance L - 1.
            ASSERT_EQ(CountPieces(report.position), PieceCount);
            EXPECT_EQ(table[PositionToIndex(report.position)], layer - 1) << "report " << reports;
        }
        ASSERT_LT(k, events.size());
        ASSERT_EQ(events[k].kind, BuildEvent::LayerFinished);
        EXPECT_EQ(events[k].layer, layer);
        EXPECT_EQ(events[k].count, result.LayerCounts[layer - 1]);
        totalBefore += result.LayerCounts[layer - 1];
        ++layer;
        ++k;
    }
    ASSERT_EQ(k + 1, events.size());
    EXPECT_EQ(events[k].layer, greatest);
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

// A sample of the built table is sound; raising the layer two below the
// deepest by two (to the greatest distance, so that every byte stays within
// the table's limit), each position together with its mirror image, gives
// every position of it a successor three closer, which the check finds.
TEST(SampledCheck, PassesTheTableAndFindsARaisedLayer) {
    std::vector<uint8_t> table = ReadWholeFile(DataFilePath(FULL_TABLE_DIR));
    ASSERT_EQ(table.size(), static_cast<size_t>(PositionCount)) << "the table of build_full_table is missing";
    TableCheckOptions options;
    options.Sample = 2'000'000;
    options.Seed = 3;
    const TableCheck sound = CheckTable(table.data(), PositionCount, options);
    EXPECT_TRUE(sound.Sound()) << (sound.Problems.empty() ? "" : sound.Problems.front());
    EXPECT_GT(sound.PositionsChecked, 1'900'000);

    constexpr int32_t raisedLayer = GreatestDistanceOfTheTable - 2;
    for (uint8_t& distance : table)
        if (distance == raisedLayer) distance = raisedLayer + 2;
    const TableCheck raised = CheckTable(table.data(), PositionCount, options);
    EXPECT_FALSE(raised.Sound());
    // Far more than 200 sampled positions of the layer (it holds more than
    // the 36,729 of the layer above it).
    EXPECT_GT(raised.MoveProblems, 200);
    ASSERT_FALSE(raised.Problems.empty());
    for (const std::string& problem : raised.Problems)
        EXPECT_NE(problem.find(": distance " + std::to_string(raisedLayer + 2) + ", but its successor index "),
                  std::string::npos)
            << problem;
}

// The full table with `damage` done to it, written to a file of `folder`
// and checked whole as the front ends check it.
TableCheck CheckDamagedCopy(const ScratchFolder& folder, std::vector<uint8_t>& table,
                            const std::function<void(std::vector<uint8_t>&)>& damage) {
    damage(table);
    const fs::path path = folder.Path() / "table.dat";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
    const std::optional<TableFile> file = TableFile::Open(path);
    if (!file) throw std::runtime_error("the copy is missing");
    return CheckTableFile(*file, {});
}

// The whole check of a file compares it with the build's own distances and
// hands a file that differs to the check of every rule, which reports it as
// it reports the same bytes in memory: here one byte raised by two, within
// the byte limit, so that only the moves and the mirror show it.
TEST(WholeCheck, ReportsAChangedByteAsTheRulesDo) {
    std::vector<uint8_t> table = ReadWholeFile(DataFilePath(FULL_TABLE_DIR));
    ASSERT_EQ(table.size(), static_cast<size_t>(PositionCount)) << "the table of build_full_table is missing";
    int32_t changed = PositionCount / 2;
    while (table[changed] != 10) ++changed;
    const ScratchFolder folder("staircase-whole-check");
    const TableCheck fromFile =
        CheckDamagedCopy(folder, table, [changed](std::vector<uint8_t>& bytes) { bytes[changed] += 2; });
    const TableCheck byRules = CheckTable(table.data(), PositionCount, {});
    EXPECT_FALSE(fromFile.Sound());
    EXPECT_FALSE(fromFile.Stopped);
    EXPECT_EQ(fromFile.BadBytes, 0);
    EXPECT_EQ(fromFile.Zeros, 1);
    EXPECT_TRUE(fromFile.GoalIsZero);
    EXPECT_EQ(fromFile.PositionsChecked, PositionCount);
    EXPECT_GT(fromFile.MoveProblems, 0);
    EXPECT_EQ(fromFile.MoveProblems, byRules.MoveProblems);
    // The workers find the problems in any order.
    std::vector<std::string> found = fromFile.Problems;
    std::vector<std::string> expected = byRules.Problems;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// A file that is the table but for its deepest layer, left at NotReached as
// if the search had never reached it, differs from the build: the check of
// every rule counts the layer's bytes as above the limit, the first of them
// where the layer begins, and finds no move broken.
TEST(WholeCheck, FindsAnUnreachedLayer) {
    std::vector<uint8_t> table = ReadWholeFile(DataFilePath(FULL_TABLE_DIR));
    ASSERT_EQ(table.size(), static_cast<size_t>(PositionCount)) << "the table of build_full_table is missing";
    const int64_t first = std::find(table.begin(), table.end(), GreatestDistanceOfTheTable) - table.begin();
    const ScratchFolder folder("staircase-whole-check");
    const TableCheck check = CheckDamagedCopy(folder, table, [](std::vector<uint8_t>& bytes) {
        for (uint8_t& distance : bytes)
            if (distance == GreatestDistanceOfTheTable) distance = NotReached;
    });
    EXPECT_FALSE(check.Sound());
    EXPECT_FALSE(check.Stopped);
    EXPECT_EQ(check.BadBytes, PositionsAtDistance[GreatestDistanceOfTheTable]);
    EXPECT_EQ(check.FirstBadOffset, first);
    EXPECT_EQ(check.FirstBadValue, NotReached);
    EXPECT_EQ(check.Zeros, 1);
    EXPECT_EQ(check.PositionsChecked, PositionCount);
    EXPECT_EQ(check.MoveProblems, 0);
    EXPECT_TRUE(check.Problems.empty()) << check.Problems.front();
}

TEST(FailingSave, PassesTheErrorOnAndLeavesNothing) {
    const ScratchFolder folder("staircase-failing-save");
    // A file size limit of 1 MB, below the table's size, is found with the
    // folder's room before any search: the build refuses at once, naming the
    // limit, and leaves the folder as it was.
    RecordingObserver observer;
    bool refused = false;
    {
        const FileSizeLimit limit(1'000'000);
        ASSERT_TRUE(limit.Set());
        try {
            BuildDatabase(observer, BuildOptions{folder.Path(), 0, nullptr});
        } catch (const NoRoomForTable& failure) {
            refused = failure.Problem == FolderProblem::FileSizeLimit;
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_TRUE(observer.Events.empty());
}

}  // namespace
}  // namespace staircase
