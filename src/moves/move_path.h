// A move in the one form every part of the program uses: the cells the piece
// passes, as the move generator makes it. Its texts are functions of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace staircase {

// A chain has at most eight jumps: a piece keeps to the nine squares of its
// own file and rank parity and never lands where it has been.
inline constexpr int32_t MaxPathCells = 9;

// The cells a move passes: the cell left, then every cell landed on (one for
// a step, one per jump for a chain), so the last is where the piece ends.
struct MovePath {
    std::array<int8_t, MaxPathCells> Cells{};
    int32_t Length = 0;

    int32_t Leaving() const { return Cells[0]; }
    int32_t Reached() const { return Cells[static_cast<size_t>(Length - 1)]; }
    friend bool operator==(const MovePath&, const MovePath&) = default;
};

// The four-character move text: the square left, then the square reached,
// "c3d4" for a step, "c3g7" for the chain c3-e3-e5-g7.
std::string MoveText(const MovePath& path);

// The path's square names joined by '-': "c3-d4" for a step, "c3-e3-e5" for a
// chain of two jumps.
std::string PathText(const MovePath& path);

}  // namespace staircase
