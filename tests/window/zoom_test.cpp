// The window's zoom: one fixed size at each level, the same board in the
// coordinates of 100 %, and every level drawn pixel for pixel, without the
// in-between colours of an image blown up.
#include <QHeaderView>
#include <QSet>
#include <gtest/gtest.h>

#include "model/board_setups.h"
#include "window/board_drawing.h"
#include "window/main_menu.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::PaintedBoard;

class Zoom : public testing::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(window.StartAndWaitUntilReady()); }
    void TearDown() override { form.SetZoom(100); }

    // The colours the board is drawn with; a sharp drawing has no others.
    QSet<QRgb> BoardColours() {
        QSet<QRgb> colours;
        for (const QColor& colour : {BoardOutlineColor, LightSquareColor, PieceColor, HouseOutlineColor,
                                     PieceNumberColor, ButtonFaceColor(), form.Canvas().FontColor})
            colours.insert(colour.rgb());
        return colours;
    }
};

TEST_F(Zoom, EachLevelHasOneSizeThatFitsEverything) {
    const int menuHeight = form.MenuBar()->height();
    for (int percent : {100, 150, 200, 150, 100, 200}) {
        form.SetZoom(percent);
        const double zoom = percent / 100.0;
        const QSize area(qRound(400 * zoom), qRound(285 * zoom));
        EXPECT_EQ(form.size(), QSize(area.width(), menuHeight + area.height())) << percent;
        EXPECT_EQ(form.minimumSize(), form.maximumSize()) << percent;
        EXPECT_EQ(form.ClientArea()->geometry(), QRect(QPoint(0, menuHeight), area)) << percent;
        EXPECT_EQ(form.StringGrid1->geometry(),
                  QRect(qRound(280 * zoom), qRound(8 * zoom), qRound(109 * zoom), qRound(265 * zoom)))
            << percent;
        EXPECT_EQ(form.StringGrid1->verticalHeader()->defaultSectionSize(), qRound(16 * zoom)) << percent;
        EXPECT_EQ(form.StringGrid1->columnWidth(0), qRound(51 * zoom)) << percent;
        EXPECT_EQ(form.StringGrid1->columnWidth(1), qRound(27 * zoom)) << percent;
        // The canvas keeps the coordinates of 100 % and has a pixel for every
        // pixel shown.
        EXPECT_NEAR(form.Surface().deviceIndependentSize().width(), 400, 0.5) << percent;
        EXPECT_NEAR(form.Surface().deviceIndependentSize().height(), 285, 0.5) << percent;
        EXPECT_EQ(form.Surface().size(), area) << percent;
    }
}

TEST_F(Zoom, KeysStepThroughTheLevels) {
    ASSERT_TRUE(testing::Activate(form));
    const auto key = [&](Qt::Key k) { QTest::keyClick(form.StringGrid1, k, Qt::ControlModifier); };
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Equal, 150}, {Qt::Key_Equal, 200}, {Qt::Key_Equal, 200},
                                             {Qt::Key_Minus, 150}, {Qt::Key_0, 100},      {Qt::Key_Minus, 100}};
    for (const auto& [k, expected] : steps) {
        key(k);
        EXPECT_EQ(form.Zoom(), expected);
    }
}

TEST_F(Zoom, PressesAreReadInTheBoardsOwnSquares) {
    form.SetZoom(150);
    const QPoint c3 = testing::CellCentre(1);
    const QPoint h8 = testing::CellCentre(41);
    testing::Press(form, qRound(c3.x() * 1.5), qRound(c3.y() * 1.5));
    testing::Press(form, qRound(h8.x() * 1.5), qRound(h8.y() * 1.5));
    TPosition expected = EmptyBoard;
    expected[1] = expected[41] = Piece;
    EXPECT_EQ(CurrentPosition, expected);
    // Beyond the board at 150 % is beyond it at 100 % as well.
    testing::Press(form, qRound(251 * 1.5), qRound(100 * 1.5));
    EXPECT_EQ(CurrentPosition, expected);
}

// 100 % is exactly the unzoomed drawing, also after other levels; 200 %
// draws every line and square of it as two by two pixels, and at every level
// the pieces and labels have no colours but the board's.
TEST_F(Zoom, EveryLevelIsSharpAnd100IsTheUnzoomedDrawing) {
    const QImage empty = PaintedBoard(form, EmptyBoard);
    form.SetZoom(200);
    const QImage twice = form.Surface();
    // Left of the rank labels and above the file labels.
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x)
            for (int dy : {0, 1})
                for (int dx : {0, 1})
                    ASSERT_EQ(twice.pixel(2 * x + dx, 2 * y + dy), empty.pixel(x, y)) << x << "," << y;

    form.ShowNewPosition(StartPosition);
    for (int percent : {150, 200}) {
        form.SetZoom(percent);
        const QImage shown = form.Surface();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_TRUE(BoardColours().contains(shown.pixel(x, y))) << percent << ": " << x << "," << y;
    }
    form.SetZoom(100);
    EXPECT_EQ(form.Surface(), PaintedBoard(form, StartPosition));
}

}  // namespace
}  // namespace staircase
