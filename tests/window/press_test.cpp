// Presses on the board of a window without a distance table.
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "moves/move_path.h"
#include "window/board_drawing.h"
#include "window/string_grid.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::PaintedBoard;
using testing::Press;

// A window whose start-up is over, the build declined.
class PressesWithoutTable : public testing::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(window.StartAndWaitUntilReady()); }
};

const QString PieceCount = QString::fromUtf8(PieceCountMessage);

struct TPressCase {
    int X;
    int Y;
    int32_t Cell;
};

class PressOnTheBoard : public PressesWithoutTable, public ::testing::WithParamInterface<TPressCase> {};

TEST_P(PressOnTheBoard, TogglesTheSquareAndAnalyses) {
    const TPressCase& press = GetParam();
    Press(form, press.X, press.Y);
    ASSERT_EQ(window.Captions.size(), 1u) << "the analysis's caption alone";
    EXPECT_EQ(window.Captions[0], PieceCount);
    TPosition expected = EmptyBoard;
    expected[press.Cell] = Piece;
    EXPECT_EQ(CurrentPosition, expected);
}

INSTANTIATE_TEST_SUITE_P(Window, PressOnTheBoard,
                         ::testing::Values(TPressCase{3, 3, 36},      // margins count as c8
                                           TPressCase{249, 249, 6},   // h3
                                           TPressCase{30, 230, 1},    // c3
                                           TPressCase{230, 30, 41},   // h8
                                           TPressCase{100, 5, 38}));  // above e8

class PressOffTheBoard : public PressesWithoutTable, public ::testing::WithParamInterface<QPoint> {};

TEST_P(PressOffTheBoard, DoesNothing) {
    const QImage before = form.Surface();
    Press(form, GetParam().x(), GetParam().y());
    EXPECT_TRUE(window.Captions.empty());
    EXPECT_EQ(CurrentPosition, EmptyBoard);
    EXPECT_EQ(form.Surface(), before);
}

INSTANTIATE_TEST_SUITE_P(Window, PressOffTheBoard,
                         ::testing::Values(QPoint(250, 100), QPoint(100, 250), QPoint(250, 250),
                                           QPoint(300, 20), QPoint(20, 280)));

// The second press of a double click comes as the double-click event.
TEST_F(PressesWithoutTable, DoubleClickTogglesTwice) {
    testing::DoubleClick(form.ClientArea(), QPoint(30, 230));
    EXPECT_EQ(CurrentPosition, EmptyBoard);
    EXPECT_EQ(form.History().Size(), 3u) << "two presses, two steps";
    // The caption shows the piece count after each press; set to the same
    // text again, it changes once.
    const std::vector<QString> expected = {PieceCount};
    EXPECT_EQ(window.Captions, expected);
}

TEST_F(PressesWithoutTable, PressRedrawsTheBoardWithThePiece) {
    Press(form, 30, 230);
    EXPECT_EQ(form.Surface().pixelColor(30, 230), PieceColor);
    Press(form, 30, 230);
    EXPECT_EQ(form.Surface().pixelColor(30, 230), LightSquareColor);
}

// Ten pieces with no table: no distance, the moves without totals, no
// numbers on the pieces.
TEST_F(PressesWithoutTable, TenPiecesShowNoDistance) {
    for (int32_t cell : HouseCells) testing::PressCell(form, cell);
    EXPECT_EQ(CurrentPosition, GoalPosition);
    // The piece count after each of the first nine presses (one change of
    // the caption), then the caption without a table.
    const std::vector<QString> captions = {PieceCount, QString::fromUtf8(NoTableCaption)};
    EXPECT_EQ(window.Captions, captions);

    const Analysis analysis = AnalysePosition(GoalPosition, nullptr);
    ASSERT_EQ(form.StringGrid1->model()->rowCount(), static_cast<int>(analysis.Rows.size()));
    for (int k = 0; k < form.StringGrid1->model()->rowCount(); ++k) {
        EXPECT_EQ(GridCell(*form.StringGrid1, 0, k).toStdString(), MoveText(analysis.Rows[k].Move));
        EXPECT_EQ(GridCell(*form.StringGrid1, 1, k), QString());
    }

    EXPECT_EQ(form.Surface(), PaintedBoard(form, GoalPosition)) << "no numbers on the pieces";
}

// Rows A, B and C told apart by their successors' indices.
TEST(ExchangeSortOrder, EqualTotalsDoNotKeepTheirOrder) {
    std::vector<AnalysisRow> rows = {
        {.Total = 3, .SuccessorIndex = 'A'}, {.Total = 3, .SuccessorIndex = 'B'}, {.Total = 1, .SuccessorIndex = 'C'}};
    ExchangeSort(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].SuccessorIndex, 'C');
    EXPECT_EQ(rows[1].SuccessorIndex, 'B');
    EXPECT_EQ(rows[2].SuccessorIndex, 'A');
}

}  // namespace
}  // namespace staircase
