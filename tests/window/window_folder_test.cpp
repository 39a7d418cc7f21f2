// The window and an odd data folder: a FIFO or a link to a missing file
// where the table should be, a build that another build already holds the
// folder for, a folder that cannot take the table. Each is reported in a box
// at once and the window goes on without a table.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "table/build_lock.h"
#include "table/data_file.h"
#include "table/folder_room.h"
#include "window/folder_problem_text.h"
#include "file_size_limit.h"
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
    EXPECT_TRUE(window.Messages[0].contains(QString::fromUtf8("нельзя прочитать: это именованный канал (FIFO), а не обычный файл.")))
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
    EXPECT_TRUE(window.Messages[0].startsWith(QString::fromUtf8("В папке «%1» уже идёт расчёт базы").arg(QString::fromStdString(directory.Path().string()))))
        << window.Messages[0].toStdString();
    EXPECT_EQ(Distances, nullptr);
    EXPECT_EQ(directory.FileNames(), std::vector<std::string>{BuildLockFileName});
}

// Each reason a folder cannot take the table has its own text in the
// window's language, with the figures the tool gives too.
TEST(WindowFolder, FolderProblemsAreWordedEachInTheWindowsLanguage) {
    struct Case {
        FolderProblem problem;
        uint64_t megabytes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {FolderProblem::ReadOnly, 0, "Базу данных нельзя записать в папку «/data»: папка только для чтения."},
        {FolderProblem::NoPermission, 0, "Базу данных нельзя записать в папку «/data»: нет прав на создание файлов в ней."},
        {FolderProblem::NoRoom, 12, "Недостаточно места для базы данных в папке «/data»: нужно 255 МБ, свободно 12 МБ."},
        {FolderProblem::NoInodes, 0, "не осталось свободных индексных дескрипторов"},
        {FolderProblem::FileSizeLimit, 102, "размер файлов ограничен 102 МБ (ulimit -f), а база занимает 255 МБ."},
    };
    for (const Case& c : cases) {
        const QString text = FolderProblemText(NoRoomForTable(c.problem, "/data", c.megabytes, "English"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    }
}

// A file size limit below the table's size is found with the room, before
// the build's lock and search, and told in a box.
TEST(WindowFolder, FileSizeLimitIsReportedBeforeTheBuild) {
    TScratchDirectory directory;
    const testing::FileSizeLimit limit(100'000'000);
    ASSERT_TRUE(limit.Set());
    TWindowUnderTest window(true);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].contains(QStringLiteral("размер файлов ограничен 100 МБ")))
        << window.Messages[0].toStdString();
    EXPECT_EQ(Distances, nullptr);
    EXPECT_TRUE(directory.FileNames().empty());
}

// A link to a missing file at the table's name is reported as such, as by
// every command of the tool, and neither built through nor replaced.
TEST(WindowFolder, DanglingLinkAtTheTableNameIsReported) {
    TScratchDirectory directory;
    std::filesystem::create_symlink("gone.dat", DataFilePath(directory.Path()));
    TWindowUnderTest window(true);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].contains(QString::fromUtf8("нельзя прочитать: это ссылка на несуществующий файл «gone.dat».")))
        << window.Messages[0].toStdString();
    EXPECT_TRUE(window.Questions.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(DataFilePath(directory.Path())));
}

}  // namespace
}  // namespace staircase
