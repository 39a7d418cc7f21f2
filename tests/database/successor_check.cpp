#include "successor_check.h"

#include <algorithm>
#include <vector>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "database/successor_index.h"

namespace staircase {

SuccessorComparison CompareSuccessors(Board mask) {
    // Kept between calls so that millions of comparisons allocate nothing.
    thread_local std::vector<int32_t> steps, jumps, fast, derived;
    steps.clear();
    jumps.clear();
    fast.clear();
    derived.clear();

    const TPosition position = PositionOfMask(mask);
    MoveCount = 0;
    GenerateSteps(position);
    const int32_t stepCount = MoveCount;
    GenerateJumps(position);
    for (int32_t k = 0; k < MoveCount; ++k)
        (k < stepCount ? steps : jumps).push_back(PositionToIndex(MoveList[k]));
    ForEachSuccessor(mask, [&](Board successor) { fast.push_back(IndexOfMask(successor)); });
    bool movesMatch = true;
    VisitSuccessorIndicesUntil(mask, IndexOfMask(mask), [&](int32_t successor, int32_t from, int32_t to) {
        derived.push_back(successor);
        movesMatch = movesMatch && (mask >> from & 1) && !(mask >> to & 1) &&
                     IndexOfMask(mask ^ SquareBit(from) ^ SquareBit(to)) == successor;
        return false;
    });

    SuccessorComparison result;
    result.Entries = MoveCount;
    std::sort(steps.begin(), steps.end());
    std::sort(jumps.begin(), jumps.end());
    std::sort(fast.begin(), fast.end());
    std::sort(derived.begin(), derived.end());

    if (std::adjacent_find(steps.begin(), steps.end()) != steps.end()) {
        result.Difference = "the move list repeats a step";
        return result;
    }
    if (std::adjacent_find(fast.begin(), fast.end()) != fast.end()) {
        result.Difference = "a successor is visited twice";
        return result;
    }
    jumps.erase(std::unique(jumps.begin(), jumps.end()), jumps.end());
    std::vector<int32_t> both;
    std::set_intersection(steps.begin(), steps.end(), jumps.begin(), jumps.end(),
                          std::back_inserter(both));
    if (!both.empty()) {
        result.Difference = "a step and a jump give the same position";
        return result;
    }
    std::vector<int32_t> reference;
    std::merge(steps.begin(), steps.end(), jumps.begin(), jumps.end(), std::back_inserter(reference));
    result.Distinct = static_cast<int32_t>(reference.size());
    if (reference != fast) {
        result.Difference = "different successors: " + std::to_string(reference.size()) +
                            " in the move list, " + std::to_string(fast.size()) + " visited";
        return result;
    }
    if (derived != fast || !movesMatch) {
        result.Difference = "the successor indices derived from the position's index differ";
        return result;
    }
    result.Same = true;
    return result;
}

}  // namespace staircase
