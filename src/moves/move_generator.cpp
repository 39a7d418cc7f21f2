#include "moves/move_generator.h"

namespace staircase {
namespace {

// The cell values the callers may pass: ten pieces and no chain marks.
[[maybe_unused]] bool IsTenPiecePosition(const TPosition& position) {
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (position[cell] == Vacated) return false;
    return CountPieces(position) == PieceCount;
}

// One step of the piece on `from` in `direction`; records nothing unless the
// target cell is empty (a piece, a sentinel or a margin cell blocks it).
void TryStep(const TPosition& position, int32_t from, int32_t direction, MoveList& list) {
    const int32_t to = from + direction;
    if (position[to] != Empty) return;
    MovePath path;
    path.Cells = {static_cast<int8_t>(from), static_cast<int8_t>(to)};
    path.Length = 2;
    // The entry is made in its place in the list: a position is copied once.
    TPosition& entry = list.Entry(list.Append(position, path));
    entry[from] = Empty;
    entry[to] = Piece;
}

// Whether the piece on `from` can jump in `direction` on `chain`. The
// landing cell is read only once the middle cell is known to be a piece,
// hence playable, so it lies inside the array.
bool CanJump(const TPosition& chain, int32_t from, int32_t direction) {
    return chain[from + direction] == Piece && chain[from + 2 * direction] == Empty;
}

// The jump from `from` in `direction`, which CanJump allows, made on `chain`
// (the position given to GenerateJumps, or the entry of the chain's previous
// jump, whose marks hold the cells already left), followed by every
// continuation.
void Jump(int32_t direction, int32_t from, const TPosition& chain, const MovePath& chainPath, MoveList& list) {
    const int32_t landing = from + 2 * direction;
    MovePath path = chainPath;
    path.Cells[static_cast<size_t>(path.Length++)] = static_cast<int8_t>(landing);
    const int32_t k = list.Append(chain, path);
    TPosition& entry = list.Entry(k);
    entry[from] = Vacated;
    entry[landing] = Piece;

    // Continuations copy this entry, marks included; it stays in place.
    for (int32_t next : JumpDirections)
        if (CanJump(entry, landing, next)) Jump(next, landing, entry, path, list);

    // The marks are on the cells the chain has left: every cell of its path
    // but the last (a chain never lands on a marked cell, which is not
    // empty).
    for (int32_t step = 0; step + 1 < path.Length; ++step)
        entry[path.Cells[static_cast<size_t>(step)]] = Empty;
}

}  // namespace

void GenerateSteps(const TPosition& position, MoveList& list) {
    assert(IsTenPiecePosition(position));
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece) continue;
        for (int32_t direction : StepDirections) TryStep(position, cell, direction, list);
    }
}

void GenerateJumps(const TPosition& position, MoveList& list) {
    assert(IsTenPiecePosition(position));
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece) continue;
        MovePath start;
        start.Cells[0] = static_cast<int8_t>(cell);
        start.Length = 1;
        for (int32_t direction : JumpDirections)
            if (CanJump(position, cell, direction)) Jump(direction, cell, position, start, list);
    }
}

MoveList GenerateMoves(const TPosition& position) {
    MoveList list;
    GenerateSteps(position, list);
    GenerateJumps(position, list);
    return list;
}

}  // namespace staircase
