// Lists every position one move away from a given position: all single steps,
// then every prefix of every jump chain, in a fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "model/position.h"

namespace staircase {

inline constexpr int32_t MoveListCapacity = 1000;

// The successors of the last generation. Each thread has its own list, so the
// window's analysis and a build running on worker threads never share one.
// The caller sets MoveCount to 0 before GenerateSteps and GenerateJumps.
extern thread_local TPosition MoveList[MoveListCapacity];
extern thread_local int32_t MoveCount;

// Raised instead of writing past the last slot of MoveList. With ten pieces a
// generation never needs more than 266 slots; only a position with many more
// pieces can run out.
struct MoveListFull : std::length_error {
    MoveListFull() : std::length_error("move list full") {}
};

// Appends every step successor of the position.
void GenerateSteps(const TPosition& position);

// Appends every jump-chain successor of the position (every prefix of every chain).
void GenerateJumps(const TPosition& position);

// One step of the piece on `from` in `direction`; records nothing unless the
// target cell is empty.
void TryStep(const TPosition& position, int32_t from, int32_t direction);

// One jump from `from` in `direction` on the chain position `chain`, followed by
// every continuation. A failure inside is caught here and reported through the
// jump failure report with the index of the position given to GenerateJumps.
void TryJump(int32_t direction, int32_t from, const TPosition& chain);

// How a caught failure of the jump generator is shown: the window installs a
// modal box; the default writes the index to standard error.
using JumpFailureReport = std::function<void(int32_t index)>;
void SetJumpFailureReport(JumpFailureReport report);

}  // namespace staircase
