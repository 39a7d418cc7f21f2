/*
 * Writes a move as text by looking up its cells in SquareNames.
 */
#include "moves/move_path.h"

#include "model/position.h"

namespace staircase {

// Needs a path with at least one cell, because Reached reads the entry at Length - 1.
std::string MoveText(const MovePath& path) {
    std::string text(SquareNames[static_cast<size_t>(path.Leaving())]);
    text += SquareNames[static_cast<size_t>(path.Reached())];
    return text;
}

std::string PathText(const MovePath& path) {
    std::string text;
    for (int32_t k = 0; k < path.Length; ++k) {
        if (k > 0) text += '-';
        text += SquareNames[static_cast<size_t>(path.Cells[static_cast<size_t>(k)])];
    }
    return text;
}

}  // namespace staircase
