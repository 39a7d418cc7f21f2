// The reference implementation of the rules: lists every position one move
// away from a given position, all single steps, then every prefix of every
// jump chain, in a fixed order. It is written for clarity, not speed; the
// build's successor finders are checked entry for entry against it.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "model/position.h"
#include "moves/move_path.h"

namespace staircase {

// No placement of ten pieces has more successors than this (d4 g4 d5 e5 f5 g5
// d7 e7 f7 g7 and its turns reach it; every placement is checked by the slow
// tests), so a list of this size never runs out for the positions the
// generator is given.
inline constexpr int32_t MaxSuccessors = 266;

// The successors of a position with the path of each, in the generator's
// order. The caller owns the list; entries never move once written, which the
// generator relies on while it extends a chain from its parent entry.
class MoveList {
public:
    int32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }

    const TPosition& operator[](int32_t k) const { return positions_[Slot(k)]; }
    const MovePath& Path(int32_t k) const { return paths_[Slot(k)]; }
    const MovePath* Paths() const { return paths_.data(); }
    const TPosition* begin() const { return positions_.data(); }
    const TPosition* end() const { return positions_.data() + count_; }

    // For the generator: appends an entry and returns its number, and gives
    // write access to an entry while its chain is being extended.
    int32_t Append(const TPosition& position, const MovePath& path) {
        assert(count_ < MaxSuccessors && "more successors than any ten-piece position has");
        positions_[Slot(count_)] = position;
        paths_[Slot(count_)] = path;
        return count_++;
    }
    TPosition& Entry(int32_t k) { return positions_[Slot(k)]; }

private:
    static size_t Slot(int32_t k) { return static_cast<size_t>(k); }

    std::array<TPosition, MaxSuccessors> positions_;
    std::array<MovePath, MaxSuccessors> paths_;
    int32_t count_ = 0;
};

// Appends every step successor of a position with ten pieces to the list,
// behind the entries already there.
void GenerateSteps(const TPosition& position, MoveList& list);

// Appends every jump-chain successor (every prefix of every chain) likewise.
void GenerateJumps(const TPosition& position, MoveList& list);

// All successors: the steps, then the jump chains, in a fresh list.
MoveList GenerateMoves(const TPosition& position);

}  // namespace staircase
