#include "model/position.h"

#include <gtest/gtest.h>

namespace staircase {
namespace {

TEST(Board, EmptyBoardHasThirtySixEmptySquaresAndNoPieces) {
    int empty = 0, off = 0;
    for (int32_t cell = FirstCell; cell <= LastCell; ++cell) (EmptyBoard[cell] == Empty ? empty : off)++;
    EXPECT_EQ(empty, 36);
    EXPECT_EQ(off, 21);
    EXPECT_EQ(CountPieces(EmptyBoard), 0);
}

}  // namespace
}  // namespace staircase
