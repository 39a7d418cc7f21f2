#include "analysis/solution.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/bitboard.h"
#include "model/position_index.h"
#include "moves/move_generator.h"
#include "moves/move_paths.h"
#include "moves/shortest_chain.h"
#include "search/successor_index.h"

namespace staircase {

namespace {

// How many look-ups are under way ahead of the one read.
constexpr int32_t LookUpsAhead = 12;

std::string Describe(const TPosition& position) { return "index " + std::to_string(PositionToIndex(position)); }

}  // namespace

void SolvePosition(const TPosition& position, const THuf& distances, std::vector<SolutionMove>& moves) {
    moves.clear();
    TPosition current = position;
    Board board = MaskOfPosition(current);
    int32_t index = IndexOfMask(board);
    int32_t distance = distances.GetDistance(index);
    std::array<MovePath, MaxSuccessors> paths;
    std::array<int32_t, MaxSuccessors> indices;
    while (distance > 0) {
        const int32_t count = ListMovePaths(current, paths.data());
        // The successors' indices by the build's ranking formula; the first
        // one closer in the generator's order is taken. Its look-ups go ahead
        // of the reading by a few, which the memory system overlaps, and stop
        // soon after the one taken: most of a position's look-ups are never
        // needed.
        const SuccessorRanker ranker(board, index);
        for (int32_t k = 0; k < count; ++k)
            indices[k] = ranker.Any(SquareOfCell(paths[k].Leaving()), SquareOfCell(paths[k].Reached()));
        for (int32_t k = 0; k < std::min(count, LookUpsAhead); ++k) distances.Prefetch(indices[k]);
        int32_t chosen = 0;
        for (; chosen < count; ++chosen) {
            if (chosen + LookUpsAhead < count) distances.Prefetch(indices[chosen + LookUpsAhead]);
            if (distances.GetDistance(indices[chosen]) == distance - 1) break;
        }
        if (chosen == count)
            throw UnsoundTable("the distance table is not sound: no move from " + Describe(current) +
                               " (distance " + std::to_string(distance) + ") leads to distance " +
                               std::to_string(distance - 1));
        const MovePath& made = paths[chosen];
        const int32_t shown = *ShortestMoveTo(paths.data(), count, made.Leaving(), made.Reached());
        --distance;
        index = indices[chosen];
        moves.push_back({paths[shown], distance, index});
        current[made.Leaving()] = Empty;
        current[made.Reached()] = Piece;
        board ^= SquareBit(SquareOfCell(made.Leaving())) | SquareBit(SquareOfCell(made.Reached()));
    }
    if (current != GoalPosition)
        throw UnsoundTable("the distance table is not sound: " + Describe(current) +
                           " has distance 0 but is not the house");
}

std::vector<SolutionMove> SolvePosition(const TPosition& position, const THuf& distances) {
    std::vector<SolutionMove> moves;
    SolvePosition(position, distances, moves);
    return moves;
}

}  // namespace staircase
