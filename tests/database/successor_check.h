// Compares the bit-parallel successors of a position with the move list.
#pragma once

#include <cstdint>
#include <string>

#include "database/bitboard.h"

namespace staircase {

struct SuccessorComparison {
    bool Same = false;
    int32_t Entries = 0;   // move-list entries, duplicates included
    int32_t Distinct = 0;  // different successors
    std::string Difference;
};

// Runs GenerateSteps and GenerateJumps on the position, and ForEachSuccessor
// and VisitSuccessorIndicesUntil on its mask. They agree when ForEachSuccessor visits every index once and
// exactly the set of indices of the move list, and the move list repeats an
// index only among its jump entries (two chains of one piece that end on the
// same square), never among the steps or between a step and a jump. The
// indices that VisitSuccessorIndicesUntil derives from the position's own index
// must be the same set, each with the move that gives it, and the build's
// vector finder, where the processor runs it, must list them entry for entry
// as the portable one does.
SuccessorComparison CompareSuccessors(Board mask);

}  // namespace staircase
