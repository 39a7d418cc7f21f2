// The bordered board array and the constants of the board: cells, squares,
// directions, the empty board, the house and the square names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace staircase {

// Cell numbers run from -7 to 49: the 36 playable cells lie between 1 and 41,
// and every cell one direction offset away from a playable cell is still
// inside the array, so moves are tried without coordinate tests.
inline constexpr int32_t FirstCell = -7;
inline constexpr int32_t LastCell = 49;
inline constexpr int32_t CellCount = LastCell - FirstCell + 1;  // 57
inline constexpr int32_t FirstPlayableCell = 1;
inline constexpr int32_t LastPlayableCell = 41;
inline constexpr int32_t SquareCount = 36;
inline constexpr int32_t PieceCount = 10;

// Cell values.
inline constexpr int32_t OffBoard = -1;
inline constexpr int32_t Empty = 0;
inline constexpr int32_t Piece = 1;
inline constexpr int32_t Vacated = 2;  // only inside the move generator

// A position: one signed 32-bit value per cell, copied whole by value.
struct TPosition {
    std::array<int32_t, CellCount> Entries{};

    constexpr int32_t& operator[](int32_t cell) { return Entries[cell - FirstCell]; }
    constexpr const int32_t& operator[](int32_t cell) const { return Entries[cell - FirstCell]; }
    friend constexpr bool operator==(const TPosition&, const TPosition&) = default;
};

constexpr bool IsPlayableCell(int32_t cell) {
    return cell >= FirstPlayableCell && cell <= LastPlayableCell && cell % 7 != 0;
}

// Board row 0 is rank 3, column 0 is file c.
constexpr int32_t CellOf(int32_t row, int32_t column) { return 7 * row + column + 1; }
constexpr int32_t RowOfCell(int32_t cell) { return (cell - 1) / 7; }
constexpr int32_t ColumnOfCell(int32_t cell) { return (cell - 1) % 7; }

// Square numbers 0..35 number the playable cells in ascending cell order.
constexpr int32_t CellOfSquare(int32_t square) { return square + square / 6 + 1; }
constexpr int32_t SquareOfCell(int32_t cell) { return 6 * RowOfCell(cell) + ColumnOfCell(cell); }

// Direction offsets in the two orders the move generator tries them.
inline constexpr std::array<int32_t, 8> StepDirections = {+1, -1, +7, -7, +6, -6, +8, -8};
inline constexpr std::array<int32_t, 8> JumpDirections = {+1, +7, -1, -7, +6, +8, -6, -8};

inline constexpr TPosition EmptyBoard = [] {
    TPosition p;
    for (int32_t cell = FirstCell; cell <= LastCell; ++cell)
        p[cell] = IsPlayableCell(cell) ? Empty : OffBoard;
    return p;
}();

// The house: e8 f8 g8 h8, f7 g7 h7, g6 h6, h5.
inline constexpr std::array<int32_t, 10> HouseCells = {41, 40, 39, 38, 34, 33, 32, 27, 26, 20};

inline constexpr TPosition GoalPosition = [] {
    TPosition p = EmptyBoard;
    for (int32_t cell : HouseCells) p[cell] = Piece;
    return p;
}();

// SquareNames[cell] is the two-character name of a cell from 1 to 41
// ("c3".."h8"); sentinel cells hold two blanks. Entry 0 is not a cell.
inline constexpr std::array<std::string_view, 42> SquareNames = {
    "",
    "c3", "d3", "e3", "f3", "g3", "h3", "  ",
    "c4", "d4", "e4", "f4", "g4", "h4", "  ",
    "c5", "d5", "e5", "f5", "g5", "h5", "  ",
    "c6", "d6", "e6", "f6", "g6", "h6", "  ",
    "c7", "d7", "e7", "f7", "g7", "h7", "  ",
    "c8", "d8", "e8", "f8", "g8", "h8",
};

// The number of playable cells holding a piece.
constexpr int32_t CountPieces(const TPosition& position) {
    int32_t count = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && position[cell] == Piece) ++count;
    return count;
}

}  // namespace staircase
