// Compares the bit-parallel successors of a position with the move list.
#pragma once

#include <cstdint>
#include <string>

#include "model/bitboard.h"
#include "moves/move_generator.h"

namespace staircase {

struct SuccessorComparison {
    bool Same = false;
    int32_t Entries = 0;   // move-list entries, duplicates included
    int32_t Distinct = 0;  // different successors
    std::string Difference;
};

// Compares the move list of the position whose mask is `mask` (its first
// `stepCount` entries the steps, the rest the jumps) with ForEachSuccessor and
// VisitSuccessorIndicesUntil on the mask. They agree when every entry is one
// move from the position, ForEachSuccessor visits every successor once and
// exactly the set of the move list's entries, and the move list repeats a
// successor only among its jump entries (two chains of one piece that end on
// the same square), never among the steps or between a step and a jump. The
// indices that VisitSuccessorIndicesUntil derives from the position's own
// index must be the same set, each with the move that gives it, and the
// build's vector finder, where the processor runs it, must list them entry
// for entry as the portable one does.
SuccessorComparison CompareSuccessors(Board mask, const MoveList& moves, int32_t stepCount);

// The same, generating the move list of the mask's position first.
SuccessorComparison CompareSuccessors(Board mask);

}  // namespace staircase
