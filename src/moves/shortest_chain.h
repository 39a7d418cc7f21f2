// Which chain shows a move. The generator lists every chain depth first, so
// where several chains take a piece from one square to the same square, each
// is an entry of its own, the longer ones often first.
#pragma once

#include <cstdint>
#include <optional>

#include "moves/move_generator.h"

namespace staircase {

// The entry of `moves` that takes the piece on `from` to `to` by the fewest
// jumps; of chains of equal length the first listed, which is the one whose
// jump directions come first in the generator's order. A step is its own
// shortest. Nothing when no move does.
std::optional<int32_t> ShortestMoveTo(const MoveList& moves, int32_t from, int32_t to);

// The same among paths[0..count) (as ListMovePaths lists them).
std::optional<int32_t> ShortestMoveTo(const MovePath* paths, int32_t count, int32_t from, int32_t to);

}  // namespace staircase
