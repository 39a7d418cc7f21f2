// A puzzle variant: the NxN upper-right corner of a chessboard (N = 4..8),
// K identical pieces, a house of a fixed shape in the h8 corner and a start
// position that is the house turned half a turn. A placement is a 64-bit
// mask over the board's squares, numbered row by row from the board's lowest
// rank and leftmost file (square = N * row + column), and its index is the
// same combinatorial numbering that the default puzzle's table uses, so that
// 6x6-10 numbers every placement exactly as PositionToIndex does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace staircase {

using TMask = uint64_t;

inline constexpr int32_t LeastBoardSize = 4;
inline constexpr int32_t GreatestBoardSize = 8;
inline constexpr int32_t GreatestVariantPieces = 15;

// The house shapes by their number of pieces.
inline constexpr std::array<int32_t, 6> HousePieceCounts = {3, 6, 9, 10, 12, 15};

// C(n, k) for n in 0..64 and k in 0..15 (C(64, 15) fits 64 bits).
inline constexpr auto VariantBinomial = [] {
    std::array<std::array<int64_t, GreatestVariantPieces + 1>, 65> table{};
    for (int n = 0; n <= 64; ++n) {
        table[n][0] = 1;
        for (int k = 1; k <= GreatestVariantPieces; ++k)
            table[n][k] = n == 0 ? 0 : table[n - 1][k - 1] + table[n - 1][k];
    }
    return table;
}();

class TVariant {
public:
    // The variant of an NxN board and K pieces, when it exists (the house
    // shape of K pieces is known and fits the board).
    static std::optional<TVariant> Make(int32_t size, int32_t pieces);

    int32_t Size() const { return size_; }
    int32_t Pieces() const { return pieces_; }
    int32_t Squares() const { return size_ * size_; }
    int64_t PlacementCount() const { return VariantBinomial[static_cast<size_t>(Squares())][static_cast<size_t>(pieces_)]; }
    TMask GoalMask() const { return goal_; }
    TMask StartMask() const { return start_; }
    // "6x6-10".
    std::string Name() const;
    // The default puzzle, whose table and answers are the program's own.
    bool IsDefault() const { return size_ == 6 && pieces_ == 10; }
    // The table's file name: staircase-NxN-K.dat (the default's is its own).
    std::string TableFileName() const;

    // Square names as in chess: "a1".."h8" on 8x8, "e5".."h8" on 4x4.
    std::string SquareName(int32_t square) const;
    // The square of a name in either case, or -1 when it is not on the board.
    int32_t SquareOfName(std::string_view name) const;
    // "c3..h8".
    std::string SquareRange() const;

    // The index of a placement of exactly K pieces; -1 for any other count.
    int64_t IndexOfMask(TMask mask) const;
    // The placement with an index in 0..PlacementCount()-1.
    TMask MaskOfIndex(int64_t index) const;

    friend bool operator==(const TVariant&, const TVariant&) = default;

private:
    TVariant(int32_t size, int32_t pieces, TMask goal, TMask start)
        : size_(size), pieces_(pieces), goal_(goal), start_(start) {}

    int32_t size_;
    int32_t pieces_;
    TMask goal_;
    TMask start_;
};

// Every variant, smallest board first and by pieces within a board.
std::span<const TVariant> AllVariants();
// The variant of a name "NxN-K" (blanks around it allowed), if there is one.
std::optional<TVariant> FindVariant(std::string_view name);
// "4x4-3, 4x4-6, ..., 8x8-15".
std::string VariantNames();
const TVariant& DefaultVariant();

}  // namespace staircase
