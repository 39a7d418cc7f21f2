// The window and an odd data folder: a FIFO where the table should be, and a
// build that another build already holds the folder for. Either is reported
// in a box at once and the window goes on without a table.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "table/build_lock.h"
#include "table/data_file.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::TScratchDirectory;
using testing::TWindowUnderTest;

TEST(WindowFolder, FifoInPlaceOfTheTableIsReportedAndTheWindowGoesOn) {
    TScratchDirectory directory;
    ASSERT_EQ(::mkfifo(DataFilePath(directory.Path()).c_str(), 0644), 0);
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].contains(QStringLiteral("a FIFO, not a regular file")))
        << window.Messages[0].toStdString();
    EXPECT_TRUE(window.Questions.empty());
    EXPECT_EQ(Distances, nullptr);
}

TEST(WindowFolder, BuildIntoAFolderHeldByAnotherBuildIsReportedAtOnce) {
    TScratchDirectory directory;
    const BuildLock otherBuild(directory.Path());
    TWindowUnderTest window(true);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].contains(QStringLiteral("a build is already running in")))
        << window.Messages[0].toStdString();
    EXPECT_EQ(Distances, nullptr);
    EXPECT_EQ(directory.FileNames(), std::vector<std::string>{BuildLockFileName});
}

}  // namespace
}  // namespace staircase
