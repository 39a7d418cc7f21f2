#include "analysis/solution.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/bitboard.h"
#include "model/position_index.h"
#include "moves/move_generator.h"
#include "moves/shortest_chain.h"
#include "search/successor_index.h"

namespace staircase {

namespace {

std::string Describe(const TPosition& position) { return "index " + std::to_string(PositionToIndex(position)); }

}  // namespace

std::vector<SolutionMove> SolvePosition(const TPosition& position, const THuf& distances) {
    std::vector<SolutionMove> moves;
    TPosition current = position;
    int32_t distance = distances.GetDistance(PositionToIndex(current));
    moves.reserve(static_cast<size_t>(std::max(distance, 0)));
    // The generator's list, kept by the thread from step to step.
    thread_local MoveList successors;
    std::array<int32_t, MaxSuccessors> indices;
    while (distance > 0) {
        successors.clear();
        GenerateSteps(current, successors);
        GenerateJumps(current, successors);
        const int32_t count = successors.size();
        // The successors' indices by the build's ranking formula; their
        // look-ups go a few at a time, which the memory system overlaps.
        const Board board = MaskOfPosition(current);
        const SuccessorRanker ranker(board, IndexOfMask(board));
        for (int32_t k = 0; k < count; ++k) {
            const MovePath& path = successors.Path(k);
            indices[k] = ranker.Any(SquareOfCell(path.Leaving()), SquareOfCell(path.Reached()));
        }
        int32_t chosen = -1;
        constexpr int32_t LookUpsAtOnce = 8;
        for (int32_t first = 0; first < count && chosen < 0; first += LookUpsAtOnce) {
            const int32_t end = std::min(count, first + LookUpsAtOnce);
            std::array<int32_t, LookUpsAtOnce> found;
            for (int32_t k = first; k < end; ++k) found[k - first] = distances.GetDistance(indices[k]);
            for (int32_t k = first; k < end && chosen < 0; ++k)
                if (found[k - first] == distance - 1) chosen = k;
        }
        if (chosen < 0)
            throw UnsoundTable("the distance table is not sound: no move from " + Describe(current) +
                               " (distance " + std::to_string(distance) + ") leads to distance " +
                               std::to_string(distance - 1));
        const MovePath& made = successors.Path(chosen);
        moves.push_back({successors.Path(*ShortestMoveTo(successors, made.Leaving(), made.Reached())), distance - 1});
        current = successors[chosen];
        --distance;
    }
    if (current != GoalPosition)
        throw UnsoundTable("the distance table is not sound: " + Describe(current) +
                           " has distance 0 but is not the house");
    return moves;
}

}  // namespace staircase
