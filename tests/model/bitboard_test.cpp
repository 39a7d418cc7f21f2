#include "model/bitboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "moves/move_generator.h"
#include "successor_check.h"

namespace staircase {
namespace {

struct IndexCase {
    int32_t index;
    std::vector<int32_t> squares;
};

// The placements whose indices are fixed by the numbering itself.
const IndexCase indexCases[] = {
    {0, {26, 27, 28, 29, 30, 31, 32, 33, 34, 35}},
    {1, {25, 27, 28, 29, 30, 31, 32, 33, 34, 35}},
    {2, {25, 26, 28, 29, 30, 31, 32, 33, 34, 35}},
    {44'989, {17, 22, 23, 27, 28, 29, 32, 33, 34, 35}},
    {253'873'520, {0, 1, 2, 3, 6, 7, 8, 12, 13, 18}},
    {254'186'829, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {254'186'854, {0, 1, 2, 3, 4, 5, 6, 7, 8, 34}},
    {254'186'855, {0, 1, 2, 3, 4, 5, 6, 7, 8, 35}},
};

Board MaskOfSquares(const std::vector<int32_t>& squares) {
    Board mask = 0;
    for (int32_t square : squares) mask |= SquareBit(square);
    return mask;
}

TEST(Bitboard, KnownIndices) {
    for (const IndexCase& c : indexCases) {
        const Board mask = MaskOfSquares(c.squares);
        EXPECT_EQ(IndexOfMask(mask), c.index);
        EXPECT_EQ(MaskOfIndex(c.index), mask) << c.index;
    }
    EXPECT_EQ(IndexOfMask(MaskOfPosition(GoalPosition)), GoalIndex);
}

TEST(Bitboard, PositionAndMaskConvertBothWays) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    for (int n = 0; n < 100'000; ++n) {
        TPosition position;
        IndexToPosition(anyIndex(random), position);
        const Board mask = MaskOfPosition(position);
        EXPECT_EQ(std::popcount(mask), PieceCount);
        ASSERT_EQ(PositionOfMask(mask), position);
    }
}

TEST(Bitboard, RankingAgreesWithPositionIndex) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 2);
    for (int n = 0; n < 1'000'000; ++n) {
        const int32_t index = anyIndex(random);
        TPosition position;
        IndexToPosition(index, position);
        const Board mask = MaskOfIndex(index);
        ASSERT_EQ(mask, MaskOfPosition(position)) << index;
        ASSERT_EQ(IndexOfMask(mask), index);
        ASSERT_EQ(NextMaskInIndexOrder(mask), MaskOfIndex(index + 1)) << index;
    }
}

TEST(Bitboard, CursorFollowsRisingIndices) {
    // Gaps of every size the cursor walks, and larger ones that it ranks
    // afresh, from both ends of the range; and a step back.
    std::mt19937 random(17);
    for (int32_t first : {0, 183'579'000, PositionCount - 2'000'000}) {
        IndexCursor cursor;
        int32_t index = first;
        for (int n = 0; n < 100'000 && index < PositionCount; ++n) {
            ASSERT_EQ(cursor.MaskAt(index), MaskOfIndex(index)) << index;
            index += 1 + static_cast<int32_t>(random() % (n % 2 ? 70 : 8));
        }
        ASSERT_EQ(cursor.MaskAt(first), MaskOfIndex(first));
    }
}

TEST(Bitboard, MirrorReflectsInTheLongDiagonal) {
    // c3 and h8 stay, d3 (square 1) and c4 (square 6) swap, h3 goes to c8.
    EXPECT_EQ(MirrorOfMask(SquareBit(0) | SquareBit(35)), SquareBit(0) | SquareBit(35));
    EXPECT_EQ(MirrorOfMask(SquareBit(1)), SquareBit(6));
    EXPECT_EQ(MirrorOfMask(SquareBit(5)), SquareBit(30));
    const Board house = MaskOfPosition(GoalPosition);
    EXPECT_EQ(MirrorOfMask(house), house);

    std::mt19937 random(13);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    for (int n = 0; n < 10'000; ++n) {
        const Board mask = MaskOfIndex(anyIndex(random));
        ASSERT_EQ(MirrorOfMask(MirrorOfMask(mask)), mask);
        // The successors of the mirror image are the mirror images of the successors.
        std::vector<Board> direct, mirrored;
        ForEachSuccessor(mask, [&](Board s) { direct.push_back(MirrorOfMask(s)); });
        ForEachSuccessor(MirrorOfMask(mask), [&](Board s) { mirrored.push_back(s); });
        std::sort(direct.begin(), direct.end());
        std::sort(mirrored.begin(), mirrored.end());
        ASSERT_EQ(direct, mirrored);
    }
}

TEST(Bitboard, StopsWhenTheVisitorSaysSo) {
    const Board house = MaskOfPosition(GoalPosition);
    int visits = 0;
    EXPECT_TRUE(VisitSuccessorsUntil(house, [&](Board) { return ++visits == 20; }));
    EXPECT_EQ(visits, 20);
    visits = 0;
    EXPECT_FALSE(VisitSuccessorsUntil(house, [&](Board) { return ++visits > 100; }));
    EXPECT_EQ(visits, 24);
}

// The positions of the move generator's own examples, with their number of
// distinct successors.
TEST(Bitboard, SuccessorsOfKnownPositions) {
    struct Case {
        std::vector<int32_t> squares;
        int32_t distinct;
    };
    const Case cases[] = {
        {{17, 22, 23, 27, 28, 29, 32, 33, 34, 35}, 24},
        // c3 d3 c4 d4 e4 d5 h7 f8 g8 h8: 48 entries, the three c3 chains that
        // end on e3, c5 and e5 five times each.
        {{0, 1, 6, 7, 8, 13, 29, 33, 34, 35}, 36},
        // d4 g4 d5 e5 f5 g5 d7 e7 f7 g7: 266 entries, 86 distinct.
        {{7, 10, 13, 14, 15, 16, 25, 26, 27, 28}, 86},
    };
    for (const Case& c : cases) {
        const Board mask = MaskOfSquares(c.squares);
        const SuccessorComparison comparison = CompareSuccessors(mask);
        EXPECT_TRUE(comparison.Same) << comparison.Difference;
        EXPECT_EQ(comparison.Distinct, c.distinct);
    }
}

TEST(Bitboard, SuccessorsAgreeWithTheMoveGeneratorOnRandomPositions) {
    // A million seeded positions, shared among the cores; each thread has its
    // own move list.
    constexpr int32_t positionCount = 1'000'000;
    const int32_t threadCount = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> failures(threadCount);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < threadCount; ++t)
        threads.emplace_back([t, threadCount, &failures] {
            std::mt19937 random(2024 + t);
            std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
            for (int32_t n = t; n < positionCount; n += threadCount) {
                const int32_t index = anyIndex(random);
                const SuccessorComparison comparison = CompareSuccessors(MaskOfIndex(index));
                if (!comparison.Same) {
                    failures[t] = "index " + std::to_string(index) + ": " + comparison.Difference;
                    return;
                }
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace staircase
