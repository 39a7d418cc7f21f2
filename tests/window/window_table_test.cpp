// The window with the complete distance table in its directory.
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "table/data_file.h"
#include "model/board_setups.h"
#include "moves/move_path.h"
#include "window/string_grid.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::PaintedBoard;
using testing::PressCell;

// The complete table that the test fixture builds once for all tests.
const std::filesystem::path FullTable = std::filesystem::path(STAIRCASE_FULL_TABLE_DIR) / DataFileName;

class WindowWithTableSlow : public testing::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(FullTable)) << FullTable;
        std::filesystem::create_symlink(FullTable, DataFilePath(directory.Path()));
        ASSERT_TRUE(window.StartAndWaitUntilReady(60'000));
    }
};

TEST_F(WindowWithTableSlow, OpensWithoutAQuestion) {
    EXPECT_TRUE(window.Questions.empty());
    EXPECT_TRUE(window.Messages.empty());
    EXPECT_NE(Distances, nullptr);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(InitialCaption));
    EXPECT_EQ(CurrentPosition, EmptyBoard);
    EXPECT_EQ(form.StringGrid1->model()->rowCount(), 50);
}

TEST_F(WindowWithTableSlow, TheHouseIsAtDistanceZero) {
    int pressed = 0;
    for (int32_t cell : HouseCells) {
        PressCell(form, cell);
        ++pressed;
        if (pressed < 10) {
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
        }
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("0"));

    // The move table is the shared analysis, best first, with its totals.
    const Analysis analysis = AnalysePosition(GoalPosition, Distances.get());
    ASSERT_EQ(form.StringGrid1->model()->rowCount(), static_cast<int>(analysis.Rows.size()));
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) {
        EXPECT_EQ(GridCell(*form.StringGrid1, 0, k).toStdString(), MoveText(analysis.Rows[k].Move));
        EXPECT_EQ(GridCell(*form.StringGrid1, 1, k), QString::number(analysis.Rows[k].Total));
        if (k > 0) {
            EXPECT_LE(analysis.Rows[k - 1].Total, analysis.Rows[k].Total);
        }
    }
    // Every piece that can move carries its best total.
    EXPECT_EQ(form.Surface(), PaintedBoard(form, GoalPosition, &analysis));

    // The next press repaints the board without the numbers.
    PressCell(form, 20);
    TPosition nine = GoalPosition;
    nine[20] = Empty;
    EXPECT_EQ(form.Surface(), PaintedBoard(form, nine));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
}

// The caption is the position's distance, and the best move in the grid
// leads to a position one nearer the house.
TEST_F(WindowWithTableSlow, ShowsTheTablesDistances) {
    // c3 d3 e3 f3 c4 d4 e4 c5 d5 c6: the corner opposite the house.
    for (int32_t cell : {1, 2, 3, 4, 8, 9, 10, 15, 16, 22}) PressCell(form, cell);
    const Analysis analysis = AnalysePosition(CurrentPosition, Distances.get());
    ASSERT_GT(analysis.Distance, 0);
    EXPECT_EQ(form.windowTitle(), QString::number(analysis.Distance));
    EXPECT_EQ(GridCell(*form.StringGrid1, 1, 0), QString::number(analysis.Distance));
    EXPECT_EQ(form.Surface(), PaintedBoard(form, CurrentPosition, &analysis));
}

// A random puzzle at every distance comes from that distance, and two in a
// row differ.
TEST_F(WindowWithTableSlow, RandomPuzzlesAtEveryDistance) {
    for (int distance = 1; distance <= 16; ++distance) {
        window.DistanceAnswers = {distance, distance};
        form.Menu().RandomPuzzle->trigger();
        const TPosition first = CurrentPosition;
        EXPECT_EQ(form.windowTitle(), QString::number(distance));
        form.Menu().RandomPuzzle->trigger();
        EXPECT_EQ(form.windowTitle(), QString::number(distance));
        EXPECT_NE(CurrentPosition, first) << distance;
    }
    EXPECT_TRUE(window.Messages.empty());
}

// Space from the start position plays fourteen best moves into the house;
// F5 does the same from a position three moves away.
TEST_F(WindowWithTableSlow, BestMovesLeadHome) {
    form.ShowNewPosition(StartPosition);
    ASSERT_EQ(form.windowTitle(), QStringLiteral("14"));
    for (int move = 13; move >= 0; --move) {
        form.PlayBestMove();
        EXPECT_EQ(form.windowTitle(), QString::number(move));
    }
    EXPECT_EQ(CurrentPosition, GoalPosition);
    for (int k = 0; k < 3; ++k) form.Undo();
    ASSERT_EQ(form.windowTitle(), QStringLiteral("3"));
    form.Menu().BestLine->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return CurrentPosition == GoalPosition; }, 10'000));
    EXPECT_FALSE(form.BestLineRunning());
}

}  // namespace
}  // namespace staircase
