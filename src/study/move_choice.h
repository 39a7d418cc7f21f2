// Which of a position's moves a user means: a move written as text, or a
// piece and the square it is to reach.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "moves/move_generator.h"
#include "moves/move_path.h"

namespace staircase {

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
// Entry is the move's place among paths[0..count), as ListMovePaths lists
// them (the generator's order).
TWrittenMove FindWrittenMove(const MovePath* paths, int32_t count, std::string_view text);
TWrittenMove FindWrittenMove(const MoveList& moves, std::string_view text);

}  // namespace staircase
