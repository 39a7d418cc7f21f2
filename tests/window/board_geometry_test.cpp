// The window board's geometry: every square's box and the square under
// every kind of point, the margins and the pixels just off the board.
#include "window/board_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;

// The left edges of the files c..h and the top edges of the ranks 8..3 as
// the window draws them.
constexpr int FileLeft[6] = {10, 50, 90, 130, 170, 210};
constexpr int RankTop[6] = {10, 50, 90, 130, 170, 210};

TEST(WindowBoardGeometry, EverySquaresBoxAndItsPixels) {
    for (int file = 0; file < 6; ++file) {
        for (int rankFromTop = 0; rankFromTop < 6; ++rankFromTop) {
            const std::string name{static_cast<char>('c' + file), static_cast<char>('8' - rankFromTop)};
            SCOPED_TRACE(name);
            const int32_t cell = CellNamed(name);
            const TSquareBox box = WindowBoard.SquareBox(cell);
            EXPECT_EQ(box, (TSquareBox{FileLeft[file], RankTop[rankFromTop], 40}));
            EXPECT_EQ(box.CentreX(), FileLeft[file] + 20);
            EXPECT_EQ(box.CentreY(), RankTop[rankFromTop] + 20);
            // Every corner of the square's own 40 by 40 pixels, and its centre.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}, {20, 20}})
                EXPECT_EQ(WindowBoard.CellAt(box.Left + dx, box.Top + dy), cell) << dx << "," << dy;
        }
    }
}

struct TPointCase {
    int X;
    int Y;
    const char* Square;  // "" for none
};

class WindowBoardPoint : public ::testing::TestWithParam<TPointCase> {};

TEST_P(WindowBoardPoint, FindsTheSquareUnderIt) {
    const TPointCase& point = GetParam();
    const std::optional<int32_t> cell = WindowBoard.CellAt(point.X, point.Y);
    if (*point.Square == '\0')
        EXPECT_FALSE(cell.has_value());
    else
        EXPECT_EQ(cell, CellNamed(point.Square));
}

INSTANTIATE_TEST_SUITE_P(
    MarginsAndEdges, WindowBoardPoint,
    ::testing::Values(TPointCase{0, 0, "c8"}, TPointCase{3, 3, "c8"}, TPointCase{9, 9, "c8"},  // the margins
                      TPointCase{100, 5, "e8"}, TPointCase{5, 230, "c3"},
                      TPointCase{249, 249, "h3"}, TPointCase{249, 0, "h8"},             // the last pixels
                      TPointCase{50, 50, "d7"}, TPointCase{49, 49, "c8"},                 // a shared outline
                      TPointCase{250, 100, ""}, TPointCase{100, 250, ""}, TPointCase{250, 250, ""},
                      TPointCase{300, 20, ""}, TPointCase{20, 280, ""}));

}  // namespace
}  // namespace staircase
