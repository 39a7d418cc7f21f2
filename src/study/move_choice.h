// Which of a position's moves a user means: a move written as text, or a
// piece and the square it is to reach.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "moves/move_generator.h"

namespace staircase {

// The entry of `moves` that takes the piece on `from` to `to`. Where several
// jump chains end there, the one with the fewest jumps: the generator goes
// depth first, so its first such entry need not be the shortest. Of chains
// of equal length, the first. Nothing when no move does.
std::optional<int32_t> ShortestMoveTo(const MoveList& moves, int32_t from, int32_t to);

// A move written as analyse writes it, the square left and the square
// reached ("e3f4"; a chain by its ends, the shortest of those that end
// there), or as its full path ("c3-e3-e5-g7"), in either case.
struct TWrittenMove {
    enum class TKind {
        Found,       // Entry is the move
        NotAMove,    // the text is neither form
        NotLegal,    // well formed, but no move of the position
    } Kind = TKind::NotAMove;
    int32_t Entry = -1;
};
TWrittenMove FindWrittenMove(const MoveList& moves, std::string_view text);

}  // namespace staircase
