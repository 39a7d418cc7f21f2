// A played move slides along its path, each step or jump in turn: where the
// piece stands along the way, and in the window the slide of a best move and
// of the best line, ended by any key or press, and off when the View menu
// says so.
#include <gtest/gtest.h>

#include "model/board_setups.h"
#include "moves/move_paths.h"
#include "window/board_geometry.h"
#include "window/move_animation.h"
#include "window/window_settings.h"
#include "window_test_support.h"

namespace staircase {
namespace {

QPointF Centre(int32_t cell) {
    const TSquareBox box = WindowBoard.SquareBox(cell);
    return {box.Left + box.Size / 2.0, box.Top + box.Size / 2.0};
}

// Each jump takes an equal share: a chain of three jumps is at its first
// landing a third of the way, at its second two thirds, and halfway between
// two squares half way through a jump.
TEST(MoveAnimation, ThePieceGoesSquareBySquare) {
    MovePath chain;
    for (const int32_t cell : {1, 3, 17, 33}) chain.Cells[static_cast<size_t>(chain.Length++)] = static_cast<int8_t>(cell);
    const struct {
        double Fraction;
        QPointF Expected;
    } cases[] = {
        {0.0, Centre(1)},
        {1.0 / 3, Centre(3)},
        {1.0 / 6, (Centre(1) + Centre(3)) / 2},
        {2.0 / 3, Centre(17)},
        {5.0 / 6, (Centre(17) + Centre(33)) / 2},
        {1.0, Centre(33)},
        {-1.0, Centre(1)},
        {2.0, Centre(33)},
    };
    for (const auto& [fraction, expected] : cases) {
        const QPointF at = AnimatedPieceCentre(chain, fraction);
        EXPECT_NEAR(at.x(), expected.x(), 1e-9) << fraction;
        EXPECT_NEAR(at.y(), expected.y(), 1e-9) << fraction;
    }
}

class Animation : public testing::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.StartAndWaitUntilReady());
        form.ReplaceTable(testing::TableNearTheHouse(4));
        form.SetAnimation(true);
    }
    void TearDown() override {
        form.SetAnimation(false);
        form.ReplaceTable(nullptr);
    }
};

TEST_F(Animation, APlayedMoveSlidesUntilAnyInput) {
    form.ShowNewPosition(testing::PositionAtDistance(3));
    EXPECT_FALSE(form.Animation().Running()) << "a position set up does not slide";
    form.PlayBestMove();
    EXPECT_TRUE(form.Animation().Running());
    // It ends by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Animation().Running(); }, 3'000));
    form.PlayBestMove();
    ASSERT_TRUE(form.Animation().Running());
    // A press anywhere ends it at once, and does what it does.
    QTest::mousePress(form.StringGrid1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(form.Animation().Running());
    // The next move ends the one before.
    form.Undo();
    form.PlayBestMove();
    ASSERT_TRUE(form.Animation().Running());
    form.PlayBestMove();
    EXPECT_TRUE(form.Animation().Running());
    EXPECT_EQ(form.ClientArea()->grab().toImage().isNull(), false);
}

TEST_F(Animation, TheBestLineSlidesToo) {
    form.ShowNewPosition(testing::PositionAtDistance(2));
    form.StartBestLine();
    EXPECT_TRUE(form.BestLineRunning());
    EXPECT_TRUE(form.Animation().Running());
    EXPECT_TRUE(QTest::qWaitFor([&] { return CurrentPosition == GoalPosition; }, 5'000));
}

TEST_F(Animation, TheViewMenuTurnsItOffForGood) {
    form.Menu().Animation->trigger();
    EXPECT_FALSE(form.Menu().Animation->isChecked());
    EXPECT_FALSE(LoadWindowSettings().Animation);
    form.ShowNewPosition(testing::PositionAtDistance(3));
    form.PlayBestMove();
    EXPECT_FALSE(form.Animation().Running());
    form.Menu().Animation->trigger();
    EXPECT_TRUE(LoadWindowSettings().Animation);
}

}  // namespace
}  // namespace staircase
