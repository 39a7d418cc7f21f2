#include "moves/move_paths.h"

#include <bit>
#include <utility>

namespace staircase {

namespace {

// Cells -7..49 as bits 1..57 of one word. Only playable cells are ever set,
// so a whole set moves by a direction offset with one shift: nothing wraps
// onto the board, and what leaves the word was off the board.
using CellSet = uint64_t;
constexpr int32_t CellBitOffset = 8;
constexpr CellSet CellBit(int32_t cell) { return CellSet{1} << (cell + CellBitOffset); }
constexpr int32_t CellOfBit(int32_t bit) { return bit - CellBitOffset; }

// The cells whose neighbour `direction` away is in `cells`.
constexpr CellSet Back(CellSet cells, int32_t direction) {
    return direction > 0 ? cells >> direction : cells << -direction;
}

// For each of the eight directions of `directions`, the set of cells where a
// move in that direction may start; DirectionsAt gathers the bits of one cell
// into one byte, direction k as bit k, so that the moves of a piece are
// visited in the generator's order without testing each direction in turn.
struct DirectionSets {
    CellSet Sets[8];

    uint32_t DirectionsAt(int32_t cell) const {
        const int32_t bit = cell + CellBitOffset;
        uint32_t directions = 0;
        for (int32_t k = 0; k < 8; ++k) directions |= static_cast<uint32_t>(Sets[k] >> bit & 1) << k;
        return directions;
    }
};

struct Chains {
    DirectionSets Jumps;  // where a jump of the moving piece over another lands on an empty cell
    CellSet Landed;       // the cells this chain has landed on
    MovePath* Paths;
    int32_t Count;

    // Every jump on from `path`'s last cell, each followed by its own
    // continuations (depth first, as the generator lists them). A chain
    // never lands on the cell it left (a piece stands there in the
    // generator's eyes until the chain ends) nor where it landed before.
    void Extend(const MovePath& path) {
        const int32_t at = path.Reached();
        for (uint32_t directions = Jumps.DirectionsAt(at); directions; directions &= directions - 1) {
            const int32_t landing = at + 2 * JumpDirections[static_cast<size_t>(std::countr_zero(directions))];
            if (Landed & CellBit(landing)) continue;
            MovePath& longer = Paths[Count++];
            longer = path;
            longer.Cells[static_cast<size_t>(longer.Length++)] = static_cast<int8_t>(landing);
            Landed |= CellBit(landing);
            Extend(longer);
            Landed &= ~CellBit(landing);
        }
    }
};

// The cells of the pieces and the empty cells of a position.
struct BoardCells {
    CellSet PieceCells = 0;
    CellSet EmptyCells = 0;

    explicit BoardCells(const TPosition& position) {
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
            PieceCells |= static_cast<CellSet>(position[cell] == Piece) << (cell + CellBitOffset);
            EmptyCells |= static_cast<CellSet>(position[cell] == Empty) << (cell + CellBitOffset);
        }
    }
};

int32_t ListSteps(const BoardCells& cells, MovePath* paths) {
    int32_t count = 0;
    DirectionSets steps;
    for (int32_t k = 0; k < 8; ++k)
        steps.Sets[k] = cells.PieceCells & Back(cells.EmptyCells, StepDirections[static_cast<size_t>(k)]);
    for (CellSet each = cells.PieceCells; each; each &= each - 1) {
        const int32_t from = CellOfBit(std::countr_zero(each));
        for (uint32_t directions = steps.DirectionsAt(from); directions; directions &= directions - 1) {
            MovePath& path = paths[count++];
            const int32_t to = from + StepDirections[static_cast<size_t>(std::countr_zero(directions))];
            path.Cells = {static_cast<int8_t>(from), static_cast<int8_t>(to)};
            path.Length = 2;
        }
    }
    return count;
}

int32_t ListJumps(const BoardCells& cells, MovePath* paths) {
    // The jumps over a piece onto an empty cell, one set per direction for
    // every mover: a chain lands an even number of files and ranks away from
    // the cell it left, so it never stands next to that cell and never jumps
    // over it, and the cells it landed on are kept apart in Landed.
    Chains chains{.Jumps = {}, .Landed = 0, .Paths = paths, .Count = 0};
    CellSet jumpers = 0;
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t direction = JumpDirections[static_cast<size_t>(k)];
        chains.Jumps.Sets[k] = Back(cells.PieceCells, direction) & Back(cells.EmptyCells, 2 * direction);
        jumpers |= chains.Jumps.Sets[k] & cells.PieceCells;
    }
    for (CellSet each = jumpers; each; each &= each - 1) {
        MovePath start;
        start.Cells[0] = static_cast<int8_t>(CellOfBit(std::countr_zero(each)));
        start.Length = 1;
        chains.Extend(start);
    }
    return chains.Count;
}

}  // namespace

int32_t ListMovePaths(const TPosition& position, MovePath* paths) {
    const BoardCells cells(position);
    const int32_t steps = ListSteps(cells, paths);
    return steps + ListJumps(cells, paths + steps);
}

int32_t ListStepPaths(const TPosition& position, MovePath* paths) { return ListSteps(BoardCells(position), paths); }

int32_t ListJumpPaths(const TPosition& position, MovePath* paths) { return ListJumps(BoardCells(position), paths); }

}  // namespace staircase
