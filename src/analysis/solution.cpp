#include "analysis/solution.h"

#include <string>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "moves/shortest_chain.h"

namespace staircase {

namespace {

std::string Describe(const TPosition& position) { return "index " + std::to_string(PositionToIndex(position)); }

}  // namespace

std::vector<SolutionMove> SolvePosition(const TPosition& position, const THuf& distances) {
    std::vector<SolutionMove> moves;
    TPosition current = position;
    int32_t distance = distances.GetDistance(PositionToIndex(current));
    while (distance > 0) {
        const MoveList successors = GenerateMoves(current);
        int32_t chosen = -1;
        for (int32_t k = 0; k < successors.size() && chosen < 0; ++k)
            if (distances.GetDistance(PositionToIndex(successors[k])) == distance - 1) chosen = k;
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
