/*
 * Checks the board layout that the rest of the model relies on: six rows of six squares in one
 * array, with a border cell between rows, so that cell = 7 * row + column + 1. Names, consecutive
 * square numbers and cells are compared with each other, first on fixed examples and then over the
 * whole board. The offset tests show why the border exists: a step off the board lands on an
 * OffBoard entry, so one lookup replaces a test of row and column. The last tests count the
 * entries of the ready-made boards.
 */
#include "model/position.h"

#include <gtest/gtest.h>

#include <string>

#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;

struct NamedCell {
    const char* name;
    int32_t cell;
};

const NamedCell namedCells[] = {
    {"c3", 1}, {"h3", 6}, {"c4", 8}, {"h5", 20}, {"e8", 38}, {"h8", 41},
};

TEST(Board, SquaresLieOnTheirCells) {
    for (const auto& c : namedCells) {
        EXPECT_EQ(SquareNames[c.cell], c.name);
        EXPECT_TRUE(IsPlayableCell(c.cell)) << c.name;
    }
}

// One cell serves two edges: 7 follows h3 on cell 6 and precedes c4 on cell 8, so it stops steps
// to the right from one row and to the left from the next.
TEST(Board, SentinelsAreOffTheBoardAndHaveBlankNames) {
    for (int32_t cell : {7, 14, 21, 28, 35}) {
        EXPECT_FALSE(IsPlayableCell(cell)) << cell;
        EXPECT_EQ(EmptyBoard[cell], OffBoard) << cell;
        EXPECT_EQ(SquareNames[cell], "  ") << cell;
    }
}

// Every name is the file letter then the rank digit of the cell's row and column.
TEST(Board, SquareNamesFollowRowAndColumn) {
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t column = 0; column < 6; ++column) {
            const std::string name{static_cast<char>('c' + column), static_cast<char>('3' + row)};
            EXPECT_EQ(SquareNames[CellOf(row, column)], name);
        }
}

struct NumberedSquare {
    int32_t square;
    int32_t cell;
};

// Square numbers run from 0 to 35 without the border gaps, so cell = square + square / 6 + 1:
// square 17 gives 17 + 2 + 1 = 20.
const NumberedSquare numberedSquares[] = {{0, 1}, {5, 6}, {6, 8}, {17, 20}, {35, 41}};

TEST(Board, SquareNumbersLieOnTheirCells) {
    for (const auto& c : numberedSquares) {
        EXPECT_EQ(CellOfSquare(c.square), c.cell) << c.square;
        EXPECT_EQ(SquareOfCell(c.cell), c.square) << c.cell;
    }
}

struct OffsetTarget {
    const char* from;
    int32_t offset;
    int32_t target;
};

// Cells may be negative: from c3 on cell 1 the offset -8 reaches -7, which the position must still
// accept as an index.
const OffsetTarget edgeOffsets[] = {
    {"c4", -1, 7}, {"c4", +6, 14}, {"c4", -8, 0},  {"h3", +1, 7}, {"h3", +8, 14},
    {"h3", -6, 0}, {"h8", +1, 42}, {"h8", +8, 49}, {"c3", -8, -7},
};

TEST(Board, OffsetsFromEdgeSquaresLandOffTheBoard) {
    for (const auto& c : edgeOffsets) {
        const int32_t target = CellNamed(c.from) + c.offset;
        EXPECT_EQ(target, c.target) << c.from << ' ' << c.offset;
        EXPECT_EQ(EmptyBoard[target], OffBoard) << c.from << ' ' << c.offset;
    }
}

// From every square each offset stays inside the array, and the empty board
// holds -1 there exactly when the move would leave the six-by-six board.
TEST(Board, EveryOffsetFromEverySquareIsCaughtByTheBorder) {
    // Each offset equals 7 * rows + columns, for example +6 = 7 * 1 - 1 for one row up and one
    // column back.
    const struct {
        int32_t offset, rows, columns;
    } directions[] = {{+1, 0, 1}, {-1, 0, -1}, {+7, 1, 0}, {-7, -1, 0}, {+6, 1, -1}, {-6, -1, 1}, {+8, 1, 1}, {-8, -1, -1}};
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t column = 0; column < 6; ++column)
            for (const auto& d : directions) {
                const int32_t target = CellOf(row, column) + d.offset;
                // The bounds are asserted before the entry is read, so a wrong target ends the
                // test instead of reading outside the array.
                ASSERT_GE(target, FirstCell);
                ASSERT_LE(target, LastCell);
                const int32_t toRow = row + d.rows, toColumn = column + d.columns;
                const bool onBoard = toRow >= 0 && toRow < 6 && toColumn >= 0 && toColumn < 6;
                if (onBoard)
                    EXPECT_EQ(target, CellOf(toRow, toColumn));
                else
                    EXPECT_EQ(EmptyBoard[target], OffBoard) << row << ',' << column << ' ' << d.offset;
            }
}

TEST(Board, EmptyBoardHasThirtySixEmptySquaresAndNoPieces) {
    int empty = 0, off = 0;
    for (int32_t cell = FirstCell; cell <= LastCell; ++cell) {
        if (EmptyBoard[cell] == Empty) {
            ++empty;
            EXPECT_TRUE(IsPlayableCell(cell)) << cell;
        } else {
            ++off;
            EXPECT_EQ(EmptyBoard[cell], OffBoard) << cell;
        }
    }
    EXPECT_EQ(empty, 36);
    // Five cells separate the six rows, eight lie before c3 (-7 to 0) and eight after h8 (42 to
    // 49).
    EXPECT_EQ(off, 21);
    EXPECT_EQ(CountPieces(EmptyBoard), 0);
}

TEST(Board, GoalPositionIsTheEmptyBoardWithTheHouseFilled) {
    EXPECT_EQ(CountPieces(GoalPosition), 10);
    EXPECT_EQ(GoalPosition, testing::PositionOfSquares("e8 f8 g8 h8 f7 g7 h7 g6 h6 h5"));
}

}  // namespace
}  // namespace staircase
