#include "successor_check.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "search/successor_batch.h"
#include "search/successor_index.h"
#include "model/position_index.h"

namespace staircase {

namespace {

// The mask of a move-list entry: the same as MaskOfPosition, made a board row
// at a time (two compares of four cells, the second reaching into the margin
// and the next row, which the mask leaves out) so that the whole-range test
// is not held up by it.
Board EntryMask(const TPosition& entry) {
#if defined(__SSE2__)
    const __m128i piece = _mm_set1_epi32(Piece);
    Board mask = 0;
    for (int32_t row = 0; row < 6; ++row) {
        const int32_t* cells = &entry[CellOf(row, 0)];
        const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells)), piece);
        const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 4)), piece);
        const auto bits = static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(low)) |
                                                _mm_movemask_ps(_mm_castsi128_ps(high)) << 4);
        mask |= Board{bits & 63} << (6 * row);
    }
    return mask;
#else
    return MaskOfPosition(entry);
#endif
}

// A successor one move away differs from its position on exactly two
// squares: the one a piece leaves and the one it ends on. The pair names the
// successor as exactly as its mask does, and as a number below MoveKeyCount
// it serves as the slot of a small table, so that the lists of one position
// are compared without sorting them.
constexpr int32_t MoveKeyCount = SquareCount * SquareCount;
constexpr int32_t NoMove = -1;

int32_t MoveKey(int32_t from, int32_t to) { return from * SquareCount + to; }

int32_t MoveKeyOf(Board mask, Board successor) {
    const Board left = mask & ~successor;
    const Board arrived = successor & ~mask;
    if (std::popcount(left) != 1 || std::popcount(arrived) != 1) return NoMove;
    return MoveKey(std::countr_zero(left), std::countr_zero(arrived));
}

// Which lists each move of the current position was found in, and how often.
// A slot belongs to the current position when its stamp is the position's
// own; the stamps start again at 1 once they run out.
class MoveTable {
public:
    enum List { Step, Jump, Visited, Derived, ListCount };

    void NextPosition() {
        if (++stamp_ == 0) {
            stamps_.fill(0);
            stamp_ = 1;
        }
    }

    // Counts the move in the list and returns how often it was there before.
    int32_t Add(int32_t key, List list) {
        Slot& slot = Current(key);
        return slot.counts[list]++;
    }

    int32_t Count(int32_t key, List list) { return Current(key).counts[list]; }

private:
    struct Slot {
        std::array<int32_t, ListCount> counts;
    };

    Slot& Current(int32_t key) {
        Slot& slot = slots_[static_cast<size_t>(key)];
        if (stamps_[static_cast<size_t>(key)] != stamp_) {
            stamps_[static_cast<size_t>(key)] = stamp_;
            slot.counts = {};
        }
        return slot;
    }

    uint32_t stamp_ = 0;
    std::array<uint32_t, MoveKeyCount> stamps_{};
    std::array<Slot, MoveKeyCount> slots_{};
};

SuccessorComparison Differ(SuccessorComparison result, std::string difference) {
    result.Difference = std::move(difference);
    return result;
}

}  // namespace

SuccessorComparison CompareSuccessors(Board mask, const MoveList& moves, int32_t stepCount) {
    // Kept between calls so that millions of comparisons allocate nothing.
    thread_local MoveTable table;
    thread_local std::array<int32_t, MaxSuccessors> visited;
    table.NextPosition();

    SuccessorComparison result;
    result.Entries = moves.size();
    int32_t distinct = 0;
    for (int32_t k = 0; k < moves.size(); ++k) {
        const int32_t key = MoveKeyOf(mask, EntryMask(moves[k]));
        if (key == NoMove) return Differ(result, "move-list entry " + std::to_string(k) + " is not one move away");
        if (k < stepCount) {
            if (table.Add(key, MoveTable::Step) > 0) return Differ(result, "the move list repeats a step");
            ++distinct;
        } else {
            if (table.Count(key, MoveTable::Step) > 0)
                return Differ(result, "a step and a jump give the same position");
            if (table.Add(key, MoveTable::Jump) == 0) ++distinct;
        }
    }
    result.Distinct = distinct;

    int32_t visitedCount = 0;
    bool unknown = false;
    ForEachSuccessor(mask, [&](Board successor) {
        const int32_t key = MoveKeyOf(mask, successor);
        if (key == NoMove || visitedCount == MaxSuccessors) {
            unknown = true;
            return;
        }
        visited[static_cast<size_t>(visitedCount++)] = key;
    });
    if (unknown) return Differ(result, "a visited successor is not one move away");
    for (int32_t k = 0; k < visitedCount; ++k)
        if (table.Add(visited[static_cast<size_t>(k)], MoveTable::Visited) > 0)
            return Differ(result, "a successor is visited twice");
    bool allListed = visitedCount == distinct;
    for (int32_t k = 0; k < visitedCount && allListed; ++k) {
        const int32_t key = visited[static_cast<size_t>(k)];
        allListed = table.Count(key, MoveTable::Step) + table.Count(key, MoveTable::Jump) > 0;
    }
    if (!allListed)
        return Differ(result, "different successors: " + std::to_string(distinct) + " in the move list, " +
                                  std::to_string(visitedCount) + " visited");

    // Each derived index with its move: the move's squares right, the index
    // the rank of the successor, and every visited successor derived once.
    bool derivedMatch = true;
    int32_t derivedCount = 0;
    const int32_t index = IndexOfMask(mask);
    VisitSuccessorIndicesUntil(mask, index, [&](int32_t successor, int32_t from, int32_t to) {
        const Board moved = mask ^ SquareBit(from) ^ SquareBit(to);
        ++derivedCount;
        derivedMatch = derivedMatch && (mask >> from & 1) && !(mask >> to & 1) && IndexOfMask(moved) == successor &&
                       table.Add(MoveKey(from, to), MoveTable::Derived) == 0 &&
                       table.Count(MoveKey(from, to), MoveTable::Visited) == 1;
        return false;
    });
    if (!derivedMatch || derivedCount != visitedCount)
        return Differ(result, "the successor indices derived from the position's index differ");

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
            !std::equal(portableBatch.To, portableBatch.To + count, vectorBatch.To))
            return Differ(result, "the vector finder's successors differ from the portable finder's");
    }
    result.Same = true;
    return result;
}

SuccessorComparison CompareSuccessors(Board mask) {
    thread_local MoveList moves;
    moves.clear();
    const TPosition position = PositionOfMask(mask);
    GenerateSteps(position, moves);
    const int32_t stepCount = moves.size();
    GenerateJumps(position, moves);
    return CompareSuccessors(mask, moves, stepCount);
}

}  // namespace staircase
