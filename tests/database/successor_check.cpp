#include "successor_check.h"

#include <algorithm>
#include <vector>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "database/successor_batch.h"
#include "database/successor_index.h"

namespace staircase {

namespace {

// True when the two sorted lists share an element.
bool Intersect(const std::vector<Board>& a, const std::vector<Board>& b) {
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i == *j) return true;
        *i < *j ? ++i : ++j;
    }
    return false;
}

// The mask of a move-list entry: the same as MaskOfPosition, written row by
// row with fixed shifts so that the whole-range test is not held up by it.
Board EntryMask(const TPosition& entry) {
    Board mask = 0;
    for (int32_t row = 0; row < 6; ++row) {
        uint32_t bits = 0;
        for (int32_t column = 0; column < 6; ++column)
            bits |= static_cast<uint32_t>(entry[CellOf(row, column)] == Piece) << column;
        mask |= Board{bits} << (6 * row);
    }
    return mask;
}

}  // namespace

SuccessorComparison CompareSuccessors(Board mask) {
    // Successors are compared as masks, which name a placement exactly as an
    // index does; the ranking itself is checked where the index of every
    // placement is compared with IndexOfMask, and for the derived indices here.
    // Kept between calls so that millions of comparisons allocate nothing.
    thread_local std::vector<Board> steps, jumps, fast, derived, reference;
    steps.clear();
    jumps.clear();
    fast.clear();
    derived.clear();
    reference.clear();

    const TPosition position = PositionOfMask(mask);
    thread_local MoveList moves;
    moves.clear();
    GenerateSteps(position, moves);
    const int32_t stepCount = moves.size();
    GenerateJumps(position, moves);
    for (int32_t k = 0; k < moves.size(); ++k)
        (k < stepCount ? steps : jumps).push_back(EntryMask(moves[k]));
    ForEachSuccessor(mask, [&](Board successor) { fast.push_back(successor); });
    bool movesMatch = true;
    const int32_t index = IndexOfMask(mask);
    VisitSuccessorIndicesUntil(mask, index, [&](int32_t successor, int32_t from, int32_t to) {
        const Board moved = mask ^ SquareBit(from) ^ SquareBit(to);
        derived.push_back(moved);
        movesMatch = movesMatch && (mask >> from & 1) && !(mask >> to & 1) && IndexOfMask(moved) == successor;
        return false;
    });

    SuccessorComparison result;
    result.Entries = moves.size();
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
    if (Intersect(steps, jumps)) {
        result.Difference = "a step and a jump give the same position";
        return result;
    }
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
    // The build's finders list the same entries in the same order.
    static const SuccessorFinders vector = VectorSuccessorFinders();
    if (vector.All) {
        thread_local SuccessorBatch portableBatch, vectorBatch;
        PortableSuccessorFinders().All(mask, index, portableBatch);
        vector.All(mask, index, vectorBatch);
        const int32_t count = portableBatch.Count;
        if (vectorBatch.Count != count ||
            !std::equal(portableBatch.Indices, portableBatch.Indices + count, vectorBatch.Indices) ||
            !std::equal(portableBatch.From, portableBatch.From + count, vectorBatch.From) ||
            !std::equal(portableBatch.To, portableBatch.To + count, vectorBatch.To)) {
            result.Difference = "the vector finder's successors differ from the portable finder's";
            return result;
        }
    }
    result.Same = true;
    return result;
}

}  // namespace staircase
