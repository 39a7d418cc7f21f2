// The table menu: the build and the load again, and the check of the table
// in the background with its verdict.
#include <fstream>
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "model/board_setups.h"
#include "model/position_index.h"
#include "window/string_grid.h"
#include "table/data_file.h"
#include "window/counted_words.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

class TableMenu : public testing::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(window.StartAndWaitUntilReady()); }
    void TearDown() override { form.ReplaceTable(nullptr); }

    void WriteTable(size_t size, char byte) {
        std::ofstream(DataFilePath(directory.Path()), std::ios::binary) << std::string(size, byte);
    }
};

// After "No" at the start the menu asks again; a table that is there is
// only built over when the user says so.
TEST_F(TableMenu, BuildAndReloadAskBeforeTheyReplaceOrMiss) {
    const TMainMenu& menu = form.Menu();
    ASSERT_EQ(window.Questions.size(), 1u);
    EXPECT_TRUE(menu.BuildTable->isEnabled());
    menu.ReloadTable->trigger();  // no table: the build question again
    EXPECT_EQ(window.Questions.size(), 2u);
    EXPECT_EQ(form.Startup(), TStartup::Ready);

    WriteTable(16, 0);
    menu.BuildTable->trigger();  // declined: the file stays as it is
    EXPECT_EQ(window.Questions.size(), 3u);
    EXPECT_EQ(window.Questions.back(), WindowText(BuildQuestion));
    EXPECT_EQ(std::filesystem::file_size(DataFilePath(directory.Path())), 16u);
    EXPECT_EQ(form.Startup(), TStartup::Ready);
}

// A link at the table's name that leads nowhere is loaded as the start-up
// loads it, so the user learns where it leads, not only that a build is due.
TEST_F(TableMenu, ReloadThroughALinkToNothingSaysWhereItLeads) {
    const std::filesystem::path target = directory.Path() / "elsewhere.dat";
    std::filesystem::create_symlink(target, DataFilePath(directory.Path()));
    form.Menu().ReloadTable->trigger();
    ASSERT_TRUE(window.WaitUntilReady(10'000));
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].contains(QString::fromStdString(target.filename().string()))) << window.Messages[0].toStdString();
}

TEST_F(TableMenu, CheckGivesAVerdictAndLeavesTheStudyAlone) {
    const TMainMenu& menu = form.Menu();
    menu.CheckTable->trigger();  // nothing to check
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].startsWith(QString::fromUtf8("Файла базы данных нет в папке")));

    WriteTable(1000, 3);
    menu.CheckTable->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.TableCheckRunning(); }, 10'000));
    ASSERT_EQ(window.Messages.size(), 2u);
    EXPECT_EQ(window.Messages[1], WindowText(CheckNotSound) + QLatin1Char('\n') +
                                      WindowText(CheckWrongSize)
                                          .arg(CountedText(1000, BytesWords), CountedText(PositionCount, BytesWords)));
    EXPECT_TRUE(menu.CheckTable->isEnabled());
    EXPECT_FALSE(menu.StopCheck->isEnabled());
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(InitialCaption));
}

// A table dropped because Reload found it damaged takes its totals off the
// pieces together with the caption and the grid, before the damage is told.
TEST_F(TableMenu, ADroppedTableTakesItsTotalsOffThePieces) {
    form.ReplaceTable(testing::TableNearTheHouse(2));
    for (const int32_t cell : HouseCells) testing::PressCell(form, cell);
    const Analysis analysis = AnalysePosition(GoalPosition, Distances.get());
    ASSERT_EQ(form.Surface(), testing::PaintedBoard(form, GoalPosition, &analysis));
    ASSERT_NE(form.Surface(), testing::PaintedBoard(form, GoalPosition));

    WriteTable(1000, 3);
    form.Menu().ReloadTable->trigger();
    ASSERT_TRUE(window.WaitUntilReady(10'000));
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.BoardsAtMessages[0] == testing::PaintedBoard(form, GoalPosition));
    EXPECT_EQ(GridCell(*form.StringGrid1, 1, 0), QString());
}

// The check of a table that the load found damaged does not read it again:
// the damage is told at once and the build offered. A file changed since
// is checked as any other.
TEST_F(TableMenu, CheckOfATableTheLoadFoundDamagedAnswersAtOnce) {
    const TMainMenu& menu = form.Menu();
    WriteTable(1000, 3);
    menu.ReloadTable->trigger();
    ASSERT_TRUE(window.WaitUntilReady(10'000));
    ASSERT_EQ(window.Messages.size(), 1u);
    ASSERT_EQ(window.Questions.size(), 2u);

    menu.CheckTable->trigger();
    EXPECT_FALSE(form.TableCheckRunning());
    ASSERT_EQ(window.Messages.size(), 2u);
    EXPECT_EQ(window.Messages[1], window.Messages[0]);
    ASSERT_EQ(window.Questions.size(), 3u);
    EXPECT_EQ(window.Questions[2], WindowText(BuildQuestion));
    EXPECT_EQ(form.Startup(), TStartup::Ready);

    WriteTable(1001, 3);
    menu.CheckTable->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.TableCheckRunning(); }, 10'000));
    ASSERT_EQ(window.Messages.size(), 3u);
    EXPECT_TRUE(window.Messages[2].startsWith(WindowText(CheckNotSound) + QLatin1Char('\n'))) << window.Messages[2].toStdString();
    EXPECT_NE(window.Messages[2], window.Messages[0]);
}

}  // namespace
}  // namespace staircase
