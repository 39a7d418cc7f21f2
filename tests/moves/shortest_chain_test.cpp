#include "moves/shortest_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "moves/move_generator.h"
#include "moves/move_path.h"
#include "sampled_placements.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;
using testing::PositionOfSquares;

// The shortest path of the move that leads to `after`, or "" when none does.
std::string ShortestTo(const TPosition& before, const TPosition& after) {
    const MoveList moves = GenerateMoves(before);
    for (int32_t k = 0; k < moves.size(); ++k) {
        if (moves[k] != after) continue;
        const std::optional<int32_t> shortest = ShortestMoveTo(moves, moves.Path(k).Leaving(), moves.Path(k).Reached());
        return shortest ? PathText(moves.Path(*shortest)) : "none";
    }
    return "";
}

struct ShortestCase {
    const char* name;
    const char* before;
    const char* after;
    const char* path;
};

const ShortestCase shortestCases[] = {
    {"a step is its own shortest", "c3 d3 c4 d4 e4 d5 h7 f8 g8 h8", "c3 e3 c4 d4 e4 d5 h7 f8 g8 h8", "d3-e3"},
    {"one jump, though chains round the square also end there", "c3 d3 c4 d4 e4 d5 h7 f8 g8 h8",
     "e3 d3 c4 d4 e4 d5 h7 f8 g8 h8", "c3-e3"},
    {"one diagonal jump", "c3 d3 c4 d4 e4 d5 h7 f8 g8 h8", "e5 d3 c4 d4 e4 d5 h7 f8 g8 h8", "c3-e5"},
    // The generator's first chain to g7 is c3-e3-g3-e5-g7.
    {"three jumps, not four", "c3 d3 f3 c4 e4 f4 c5 d5 f6 c6", "g7 d3 f3 c4 e4 f4 c5 d5 f6 c6", "c3-e3-e5-g7"},
    // The generator reaches g7 first by eight jumps round the board.
    {"four jumps, not eight", "c3 d3 f3 c4 g4 d5 f5 c6 d7 f7", "g7 d3 f3 c4 g4 d5 f5 c6 d7 f7", "c3-c5-c7-e7-g7"},
};

TEST(ShortestMoveTo, ShowsAMoveByItsShortestChain) {
    for (const ShortestCase& c : shortestCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortestTo(PositionOfSquares(c.before), PositionOfSquares(c.after)), c.path);
    }
    const MoveList moves = GenerateMoves(PositionOfSquares("c3 d3 f3 c4 e4 f4 c5 d5 f6 c6"));
    EXPECT_FALSE(ShortestMoveTo(moves, CellNamed("c3"), CellNamed("h8")).has_value()) << "no move";
    EXPECT_FALSE(ShortestMoveTo(moves, CellNamed("h8"), CellNamed("h7")).has_value()) << "no piece";
}

// The landing cells of a shortest jump chain from `from` to `to` over the
// pieces of `board`, found breadth first with the jump directions in the
// generator's order: how the way home has always been shown.
std::vector<int32_t> BreadthFirstChain(const TPosition& board, int32_t from, int32_t to) {
    std::array<int32_t, LastCell + 1> cameFrom{};
    cameFrom.fill(-1);
    cameFrom[static_cast<size_t>(from)] = from;
    std::vector<int32_t> queue{from};
    for (size_t next = 0; next < queue.size() && cameFrom[static_cast<size_t>(to)] < 0; ++next) {
        const int32_t cell = queue[next];
        for (int32_t direction : JumpDirections) {
            if (board[cell + direction] != Piece) continue;
            const int32_t landing = cell + 2 * direction;
            if (board[landing] != Empty || cameFrom[static_cast<size_t>(landing)] >= 0) continue;
            cameFrom[static_cast<size_t>(landing)] = cell;
            queue.push_back(landing);
        }
    }
    std::vector<int32_t> cells{to};
    while (cells.back() != from && cameFrom[static_cast<size_t>(cells.back())] >= 0)
        cells.push_back(cameFrom[static_cast<size_t>(cells.back())]);
    return {cells.rbegin(), cells.rend()};
}

std::vector<int32_t> CellsOf(const MovePath& path) {
    return {path.Cells.begin(), path.Cells.begin() + path.Length};
}

// Over a spread of placements, every entry's shortest path makes the same
// move, is no longer than the entry's own, and is the chain a breadth-first
// search finds, so that solutions are shown as they always were.
TEST(ShortestMoveTo, IsTheChainABreadthFirstSearchFinds) {
    testing::ForSampledPlacements([](int32_t index, const TPosition& position, const MoveList& moves) {
        for (int32_t k = 0; k < moves.size(); ++k) {
            const MovePath& entry = moves.Path(k);
            const std::optional<int32_t> found = ShortestMoveTo(moves, entry.Leaving(), entry.Reached());
            ASSERT_TRUE(found.has_value());
            const MovePath& shortest = moves.Path(*found);
            SCOPED_TRACE(std::to_string(index) + " " + PathText(entry));
            ASSERT_EQ(shortest.Leaving(), entry.Leaving());
            ASSERT_EQ(shortest.Reached(), entry.Reached());
            ASSERT_LE(shortest.Length, entry.Length);
            const bool step = std::find(StepDirections.begin(), StepDirections.end(),
                                        entry.Reached() - entry.Leaving()) != StepDirections.end();
            if (!step) {
                ASSERT_EQ(CellsOf(shortest), BreadthFirstChain(position, entry.Leaving(), entry.Reached()));
            }
        }
    });
}

}  // namespace
}  // namespace staircase
