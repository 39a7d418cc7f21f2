// An optimal way into the house, read off the distance table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "model/position.h"
#include "moves/move_path.h"
#include "table/distance_store.h"

namespace staircase {

// One move of a solution, shown by its shortest chain, and the distance left
// after it.
struct SolutionMove {
    MovePath Move{};
    int32_t DistanceLeft = 0;
    int32_t Index = 0;  // of the position the move leads to
};

// The table does not lead home from some position: no move goes one closer,
// or a position other than the house has distance 0.
class UnsoundTable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Moves from a position with ten pieces into the house, each one closer than
// the one before; of the moves one closer, the first the generator lists is
// taken, shown by its shortest chain (ShortestMoveTo). Nothing for the house
// itself. Raises UnsoundTable when the table does not lead home.
std::vector<SolutionMove> SolvePosition(const TPosition& position, const THuf& distances);

// The same into `moves`, whose memory is kept from one position to the next:
// for answering many positions without allocating.
void SolvePosition(const TPosition& position, const THuf& distances, std::vector<SolutionMove>& moves);

}  // namespace staircase
