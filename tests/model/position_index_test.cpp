/*
 * Checks the numbering of ten-piece positions in both directions. Fixed pairs of index and squares
 * pin down the order of the numbering, which a round trip alone cannot do, since any consistent
 * renumbering would pass it. Tests of the binomial table and of the range belonging to the lowest
 * piece cover the arithmetic behind the numbers, and seeded random placements cover the round
 * trip. The rest deals with the edges: marked squares, stale output buffers, indices out of range
 * and wrong piece counts.
 */
#include "model/position_index.h"

#include <gtest/gtest.h>

#include <random>

#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;
using testing::SquaresOf;

struct IndexedPosition {
    int32_t index;
    const char* squares;  // ascending cell order
};

// The house adds up as C(18,10) + C(13,9) + C(12,8) + C(8,7) + C(7,6) + C(6,5) = 43'758 + 715 +
// 495 + 8 + 7 + 6 = 44'989. Lower squares give higher indices, except for the tenth piece, which
// counts upward from the ninth: with the same nine pieces, f4 gives 254'186'829, g8 is 25 squares
// further on and gives 254'186'854, and h8 gives 254'186'855.
const IndexedPosition indexedPositions[] = {
    {0, "e7 f7 g7 h7 c8 d8 e8 f8 g8 h8"},
    {1, "d7 f7 g7 h7 c8 d8 e8 f8 g8 h8"},
    {2, "d7 e7 g7 h7 c8 d8 e8 f8 g8 h8"},
    {44'989, "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"},
    {253'873'520, "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"},
    {254'186'829, "c3 d3 e3 f3 g3 h3 c4 d4 e4 f4"},
    {254'186'854, "c3 d3 e3 f3 g3 h3 c4 d4 e4 g8"},
    {254'186'855, "c3 d3 e3 f3 g3 h3 c4 d4 e4 h8"},
};

TEST(PositionIndex, KnownPositionsHaveTheirIndices) {
    for (const auto& c : indexedPositions) {
        EXPECT_EQ(PositionToIndex(PositionOfSquares(c.squares)), c.index) << c.squares;
        TPosition position;
        IndexToPosition(c.index, position);
        EXPECT_EQ(position, PositionOfSquares(c.squares)) << c.index;
    }
}

TEST(PositionIndex, GoalPositionHasItsIndex) {
    EXPECT_EQ(PositionToIndex(GoalPosition), GoalIndex);
    EXPECT_EQ(GoalIndex, 44'989);
}

TEST(PositionIndex, BinomialTableHoldsTheCoefficients) {
    EXPECT_EQ(Binomial[35][10], 183'579'396);
    EXPECT_EQ(Binomial[35][10] + Binomial[35][9], PositionCount);  // C(36,10) by Pascal's rule
    // Choosing more than there are must give 0: with the lowest piece on square 26 the first term
    // is C(9,10), and index 0 depends on it adding nothing.
    EXPECT_EQ(Binomial[9][10], 0);
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(Binomial[0][j], 0) << j;
    EXPECT_EQ(Binomial[20][5], 15'504);
}

// The indices with the lowest piece on square x run from C(35 - x, 10) to
// C(36 - x, 10) - 1; c3 is square 0 and the house's lowest piece, h5, square 17.
TEST(PositionIndex, LowestPieceDecidesTheIndexRange) {
    TPosition position;
    // One below C(35,10) is the last index without a piece on c3, which is cell 1; the next index
    // is the first with one.
    IndexToPosition(183'579'395, position);
    EXPECT_NE(position[1], Piece);
    IndexToPosition(183'579'396, position);
    EXPECT_EQ(position[1], Piece);
    // The house has x = 17, so its range runs from C(18,10) to C(19,10) - 1.
    EXPECT_GE(GoalIndex, 43'758);
    EXPECT_LE(GoalIndex, 92'377);
    EXPECT_EQ(Binomial[18][10], 43'758);
    EXPECT_EQ(Binomial[19][10], 92'378);
}

// Random placements, drawn reproducibly, for the properties that hold for every position.
std::vector<TPosition> RandomPlacements(int count) {
    // The fixed seed repeats the same placements on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20'261'215);
    std::vector<TPosition> placements;
    for (int i = 0; i < count; ++i) {
        std::vector<int32_t> squares(SquareCount);
        for (int32_t s = 0; s < SquareCount; ++s) squares[s] = s;
        std::shuffle(squares.begin(), squares.end(), random);
        TPosition position = EmptyBoard;
        // The first ten entries of a shuffled list of distinct squares cannot repeat, so each
        // placement has exactly PieceCount pieces.
        for (int k = 0; k < PieceCount; ++k) position[CellOfSquare(squares[k])] = Piece;
        placements.push_back(position);
    }
    return placements;
}

TEST(PositionIndex, RandomPlacementsComeBackFromTheirIndices) {
    for (const TPosition& position : RandomPlacements(10'000)) {
        const int32_t index = PositionToIndex(position);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, PositionCount);
        TPosition rebuilt;
        IndexToPosition(index, rebuilt);
        ASSERT_EQ(rebuilt, position) << SquaresOf(position);
    }
}

TEST(PositionIndex, VacatedMarksCountAsEmptySquares) {
    for (const TPosition& position : RandomPlacements(1'000)) {
        TPosition marked = position;
        // The range also crosses border cells; they do not hold Empty and so keep their value.
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (marked[cell] == Empty) marked[cell] = Vacated;
        ASSERT_EQ(PositionToIndex(marked), PositionToIndex(position)) << SquaresOf(position);
    }
}

TEST(PositionIndex, IndexToPositionOverwritesEverything) {
    for (int32_t index : {0, 44'989, 123'456'789, PositionCount - 1}) {
        for (int32_t previous : {-1, 0, 1, 2, 12345}) {
            TPosition position;
            // This fills the border cells too, so a border that IndexToPosition fails to rewrite
            // shows up in the comparison with EmptyBoard.
            position.Entries.fill(previous);
            IndexToPosition(index, position);
            TPosition cleared = position;
            for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
                if (cleared[cell] == Piece) cleared[cell] = Empty;
            EXPECT_EQ(CountPieces(position), PieceCount) << index << ' ' << previous;
            EXPECT_EQ(cleared, EmptyBoard) << index << ' ' << previous;
        }
    }
}

TEST(PositionIndex, IndexOutOfRangeGivesTheEmptyBoard) {
    for (int32_t index : {-1, PositionCount, INT32_MIN, INT32_MAX}) {
        // Starting from a filled board makes the test fail if a bad index merely leaves the output
        // untouched.
        TPosition position = GoalPosition;
        IndexToPosition(index, position);
        EXPECT_EQ(position, EmptyBoard) << index;
    }
}

// Counts of 0, 1, 9 and 11 are tried at both ends of the board. The answer -1 can't be mistaken
// for an index, as those start at 0.
TEST(PositionIndex, PositionsWithoutExactlyTenPiecesHaveNoIndex) {
    for (const char* squares : {"", "c3", "h8", "c3 d3 e3 f3 g3 h3 c4 d4 e4", "d7 f7 g7 h7 c8 d8 e8 f8 g8",
                                "c3 d3 e3 f3 g3 h3 c4 d4 e4 f4 h8", "d7 e7 f7 g7 h7 c8 d8 e8 f8 g8 h8"})
        EXPECT_EQ(PositionToIndex(PositionOfSquares(squares)), -1) << squares;
}

}  // namespace
}  // namespace staircase
