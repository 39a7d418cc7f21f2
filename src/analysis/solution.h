// An optimal way into the house, read off the distance table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "table/distance_store.h"
#include "model/position.h"

namespace staircase {

// One move of a solution: the cell the piece leaves, then every cell it lands
// on (one for a step, one per jump for a chain), and the distance left after it.
struct SolutionMove {
    std::vector<int32_t> Cells;
    int32_t DistanceLeft = 0;
};

// The table does not lead home from some position: no move goes one closer,
// or a position other than the house has distance 0.
class UnsoundTable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cells of the move from `before` to `after`, a successor of it: the cell
// left and the cell reached for a step; for a jump chain every landing cell of
// the shortest chain between them (the first found, trying the jump
// directions in the generator's order). Empty when `after` is not a successor.
std::vector<int32_t> MoveCells(const TPosition& before, const TPosition& after);

// Moves from a position with ten pieces into the house, each one closer than
// the one before; of the moves one closer, the first the generator lists is
// taken. Nothing for the house itself. Raises UnsoundTable when the table does
// not lead home.
std::vector<SolutionMove> SolvePosition(const TPosition& position, const THuf& distances);

}  // namespace staircase
