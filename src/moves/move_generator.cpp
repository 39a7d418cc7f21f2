#include "moves/move_generator.h"

#include <iostream>

#include "model/position_index.h"

namespace staircase {

thread_local TPosition MoveList[MoveListCapacity];
thread_local int32_t MoveCount = 0;

namespace {

// The position given to the running GenerateJumps, for the failure report.
thread_local const TPosition* jumpRoot = nullptr;

// Once the list is full every further jump fails the same way; one report per
// generation is enough.
thread_local bool failureReported = false;

JumpFailureReport& failureReport() {
    static JumpFailureReport report = [](int32_t index) { std::cerr << index << '\n'; };
    return report;
}

// The slot for the next entry; raising MoveCount comes first, as the entry is
// written into the old count's slot.
TPosition& nextEntry() {
    if (MoveCount >= MoveListCapacity) throw MoveListFull();
    return MoveList[MoveCount++];
}

}  // namespace

void SetJumpFailureReport(JumpFailureReport report) { failureReport() = std::move(report); }

void TryStep(const TPosition& position, int32_t from, int32_t direction) {
    const int32_t to = from + direction;
    if (position[to] != Empty) return;
    TPosition& entry = nextEntry();
    entry = position;
    entry[from] = Empty;
    entry[to] = Piece;
}

void GenerateSteps(const TPosition& position) {
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece) continue;
        for (int32_t direction : StepDirections) TryStep(position, cell, direction);
    }
}

void TryJump(int32_t direction, int32_t from, const TPosition& chain) {
    try {
        // The landing cell is read only once the middle cell is known to be a
        // piece, hence playable, so it lies inside the array.
        if (chain[from + direction] != Piece) return;
        const int32_t landing = from + 2 * direction;
        if (chain[landing] != Empty) return;

        const int32_t k = MoveCount;
        TPosition& entry = nextEntry();
        entry = chain;
        entry[from] = Vacated;
        entry[landing] = Piece;

        // Continuations read this entry in place; the list never moves.
        for (int32_t next : JumpDirections) TryJump(next, landing, MoveList[k]);

        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (MoveList[k][cell] == Vacated) MoveList[k][cell] = Empty;
    } catch (...) {
        if (!failureReported) {
            failureReported = true;
            failureReport()(jumpRoot ? PositionToIndex(*jumpRoot) : -1);
        }
    }
}

void GenerateJumps(const TPosition& position) {
    const TPosition* outer = jumpRoot;
    jumpRoot = &position;
    failureReported = false;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece) continue;
        for (int32_t direction : JumpDirections) TryJump(direction, cell, position);
    }
    jumpRoot = outer;
}

}  // namespace staircase
