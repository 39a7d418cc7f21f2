// The check of a data file as both front ends run it: a file of another size
// is judged by its size without a read, and a stop ends the read.
#include "analysis/table_check_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/position_index.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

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
    const std::filesystem::path path = folder.Path() / "table.dat";
    // A file of the table's size without its bytes written: sparse, quick
    // to make.
    std::ofstream(path, std::ios::binary);
    std::filesystem::resize_file(path, static_cast<uintmax_t>(PositionCount));
    const std::optional<TableFile> file = TableFile::Open(path);
    ASSERT_TRUE(file.has_value());
    const std::atomic<bool> stop{true};
    TableCheckOptions options;
    options.Stop = &stop;
    const TableCheck check = CheckTableFile(*file, options);
    EXPECT_TRUE(check.Stopped);
    EXPECT_FALSE(check.Sound());
}

}  // namespace
}  // namespace staircase
