// The tool's loading of the table, in process: a table that goes between the
// look for it and the load is no table, with the same message.
#include "cli/command_io.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scratch_folder.h"
#include "table/data_file.h"

namespace staircase::cli {
namespace {

std::string FailureOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const CommandFailure& failure) {
        return failure.what();
    }
    return "loaded";
}

TEST(LoadTable, ATableGoneBeforeItIsOpenedIsNoTable) {
    const testing::ScratchFolder folder("staircase-load");
    const std::string missing = FailureOf([&] { LoadTable(folder.Path()); });
    EXPECT_EQ(missing.rfind("no distance table at ", 0), 0u) << missing;
    // What LoadTable does once it has seen a file: the file is gone now.
    EXPECT_EQ(FailureOf([&] { LoadTableFile(DataFilePath(folder.Path())); }), missing);
}

}  // namespace
}  // namespace staircase::cli
