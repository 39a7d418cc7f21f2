// The moves of a position as bare paths: the same entries, in the same order,
// as the reference generator (move_generator.h), but no position is written
// per entry. This is the form the analysis of many positions uses; a test
// holds it to the generator entry for entry.
#pragma once

#include <cstdint>

#include "model/position.h"
#include "moves/move_generator.h"
#include "moves/move_path.h"

namespace staircase {

// Writes to paths[0..n) the path of every move of a position with ten pieces,
// the steps, then every prefix of every jump chain, in the generator's order,
// and returns n (at most MaxSuccessors).
int32_t ListMovePaths(const TPosition& position, MovePath* paths);

// The two parts of that list on their own, for a caller that may not need
// the second: the steps (the generator's GenerateSteps), and the jump chains
// (GenerateJumps).
int32_t ListStepPaths(const TPosition& position, MovePath* paths);
int32_t ListJumpPaths(const TPosition& position, MovePath* paths);

// The position a move of `position` leads to.
inline TPosition SuccessorOf(const TPosition& position, const MovePath& move) {
    TPosition successor = position;
    successor[move.Leaving()] = Empty;
    successor[move.Reached()] = Piece;
    return successor;
}

}  // namespace staircase
