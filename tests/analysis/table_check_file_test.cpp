// The check of a data file as both front ends run it: a file of another size
// is judged by its size without a read, and a stop ends the read or the
// search that a whole check compares the file with.
#include "analysis/table_check_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/position_index.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

// A file of the table's size without its bytes written (sparse, quick to
// make), opened as the front ends open it.
std::optional<TableFile> OpenUnwrittenTableFile(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary);
    std::filesystem::resize_file(path, static_cast<uintmax_t>(PositionCount));
    return TableFile::Open(path);
}

TEST(CheckTableFile, ASizeOtherThanTheTablesIsReportedWithoutARead) {
    testing::ScratchFolder folder("table-check-file");
    const std::filesystem::path path = folder.Path() / "table.dat";
    for (const size_t size : {size_t{0}, size_t{7}}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, '\x01');
        const std::optional<TableFile> file = TableFile::Open(path);
        ASSERT_TRUE(file.has_value());
        const TableCheck check = CheckTableFile(*file, {});
        EXPECT_EQ(check.Size, static_cast<int64_t>(size));
        EXPECT_FALSE(check.SizeRight());
        EXPECT_FALSE(check.Sound());
        EXPECT_FALSE(check.Stopped);
    }
}

TEST(CheckTableFile, AStopEndsTheReadAndSaysSo) {
    testing::ScratchFolder folder("table-check-file");
    const std::optional<TableFile> file = OpenUnwrittenTableFile(folder.Path() / "table.dat");
    ASSERT_TRUE(file.has_value());
    const std::atomic<bool> stop{true};
    TableCheckOptions options;
    options.Stop = &stop;
    const TableCheck check = CheckTableFile(*file, options);
    EXPECT_TRUE(check.Stopped);
    EXPECT_FALSE(check.Sound());
}

// A whole check begins with the build's search into memory; a stop asked
// for at its first report ends it there, and nothing is called sound or
// counted as checked.
TEST(CheckTableFile, AStopDuringTheWholeChecksSearchEndsTheCheck) {
    testing::ScratchFolder folder("table-check-file");
    const std::optional<TableFile> file = OpenUnwrittenTableFile(folder.Path() / "table.dat");
    ASSERT_TRUE(file.has_value());
    std::atomic<bool> stop{false};
    std::vector<double> fractions;
    TableCheckOptions options;
    options.Stop = &stop;
    options.Progress = [&](double fraction) {
        fractions.push_back(fraction);
        stop = true;
    };
    const TableCheck check = CheckTableFile(*file, options);
    EXPECT_TRUE(check.Stopped);
    EXPECT_FALSE(check.Sound());
    EXPECT_EQ(check.PositionsChecked, 0);
    EXPECT_EQ(check.MoveProblems, 0);
    ASSERT_FALSE(fractions.empty());
    EXPECT_GT(fractions.front(), 0.0);
    EXPECT_LT(fractions.front(), 1.0);
}

}  // namespace
}  // namespace staircase
