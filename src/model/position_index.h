// The one-to-one numbering of all placements of ten pieces on the 36 squares.
#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"

namespace staircase {

inline constexpr int32_t PositionCount = 254'186'856;  // C(36, 10)
inline constexpr int32_t GoalIndex = 44'989;

// Binomial[r][j] = C(r, j) for r in 0..35 and j in 1..10; 0 where j > r.
// Column 0 is not used by the index.
inline constexpr auto Binomial = [] {
    std::array<std::array<int32_t, 11>, 36> table{};
    for (int r = 0; r < 36; ++r) {
        table[r][0] = 1;
        for (int j = 1; j <= 10; ++j)
            table[r][j] = r == 0 ? 0 : table[r - 1][j - 1] + table[r - 1][j];
    }
    return table;
}();

// The index of a position with exactly ten pieces among cells 1..41 (cells
// holding 2 count as empty squares). Returns -1 when the position does not
// hold exactly ten pieces. Reads only the playable cells up to the tenth piece.
int32_t PositionToIndex(const TPosition& position);

// Overwrites all 57 entries of the position with the placement numbered
// index. An index outside 0..PositionCount-1 gives the empty board.
void IndexToPosition(int32_t index, TPosition& position);

}  // namespace staircase
