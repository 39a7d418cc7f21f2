#include "analysis/solution.h"

#include <algorithm>
#include <array>
#include <string>

#include "analysis/successor_of_move.h"
#include "model/bitboard.h"
#include "model/position_index.h"
#include "moves/move_generator.h"
#include "moves/move_paths.h"
#include "moves/shortest_chain.h"

namespace staircase {

namespace {

// How many look-ups are under way ahead of the one read.
constexpr int32_t LookUpsAhead = 8;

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
        // The first move one closer in the generator's order is taken. The
        // moves are looked at in that order: the steps first, the chains
        // only listed when the steps run out. Each successor's index (by the
        // build's ranking formula) and look-up go ahead of the reading by a
        // few, which the memory system overlaps, and stop soon after the one
        // taken: most of a position's moves need neither.
        const SuccessorRanker ranker(board, index);
        const int32_t steps = ListStepPaths(current, paths.data());
        int32_t count = steps;
        bool chainsListed = false;
        int32_t asked = 0;
        int32_t chosen = 0;
        for (;; ++chosen) {
            if (!chainsListed && chosen + LookUpsAhead >= count) {
                count += ListJumpPaths(current, paths.data() + count);
                chainsListed = true;
            }
            for (; asked < std::min(count, chosen + LookUpsAhead + 1); ++asked) {
                indices[asked] = SuccessorIndexOf(ranker, paths[asked]);
                distances.Prefetch(indices[asked]);
            }
            if (chosen == count || distances.GetDistance(indices[chosen]) == distance - 1) break;
        }
        if (chosen == count)
            throw UnsoundTable("the distance table is not sound: no move from " + Describe(current) +
                               " (distance " + std::to_string(distance) + ") leads to distance " +
                               std::to_string(distance - 1));
        const MovePath& made = paths[chosen];
        // A step is the only move between its squares (a chain moves a piece
        // an even number of files and ranks); a chain is shown by the
        // shortest of the chains that join its squares.
        const int32_t shown = chosen < steps ? chosen
                                             : steps + *ShortestMoveTo(paths.data() + steps, count - steps,
                                                                        made.Leaving(), made.Reached());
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
