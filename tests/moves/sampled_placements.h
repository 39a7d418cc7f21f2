// Placements spread over the whole numbering, with their moves, for checks
// that must hold for every move but are too slow to run over every index.
#pragma once

#include <cstdint>

#include "model/position_index.h"
#include "moves/move_generator.h"

namespace staircase::testing {

// Calls visit(index, position, moves) for about 2,400 placements.
template <typename Visit>
void ForSampledPlacements(Visit visit) {
    constexpr int32_t spread = 104'729;  // a prime: the samples fall all over the numbering
    for (int32_t index = 0; index < PositionCount; index += spread) {
        TPosition position;
        IndexToPosition(index, position);
        visit(index, position, GenerateMoves(position));
    }
}

}  // namespace staircase::testing
