/*
 * Builds the puzzle variants and converts their squares and placements to and from names and
 * numbers. Make draws the house as a mask, turns it to get the start, and yields nothing when the
 * shape does not fit; the list of variants comes from trying that call on each board size and
 * listed piece count. IndexOfMask and MaskOfIndex are inverses over one numbering, so a change to
 * either must be matched in the other.
 */
#include "model/variant.h"

#include <bit>
#include <charconv>
#include <vector>

namespace staircase {

namespace {

// The one is widened before the shift because squares run up to 63.
constexpr TMask Bit(int32_t square) { return TMask{1} << square; }

// The house of `pieces` squares in the top-right corner of an NxN board, or
// 0 when that shape does not fit. Rows count from the board's lowest rank.
TMask HouseMask(int32_t size, int32_t pieces) {
    TMask mask = 0;
    const auto square = [size](int32_t row, int32_t column) { return size * row + column; };
    auto block = [&](int32_t ranks, int32_t files) {
        if (ranks > size || files > size) return TMask{0};
        for (int32_t r = 0; r < ranks; ++r)
            for (int32_t f = 0; f < files; ++f) mask |= Bit(square(size - 1 - r, size - 1 - f));
        return mask;
    };
    switch (pieces) {
        case 9: return block(3, 3);
        case 12: return block(3, 4);
        default: break;
    }
    // The staircases: m ranks, the top one m squares wide, one less below.
    int32_t ranks = 0;
    // Adds 1 + 2 + 3 and so on until the sum reaches `pieces`: 10 stops at four ranks, while 11
    // goes from 10 to 15 and has no staircase.
    for (int32_t m = 1, total = 0; total < pieces; ++m) {
        total += m;
        ranks = m;
        if (total > pieces) return 0;
    }
    if (ranks > size || ranks < 2) return 0;
    for (int32_t r = 0; r < ranks; ++r)
        for (int32_t f = 0; f < ranks - r; ++f) mask |= Bit(square(size - 1 - r, size - 1 - f));
    return mask;
}

// The mask turned half a turn on the board: square s goes to N*N - 1 - s.
TMask HalfTurn(TMask mask, int32_t squares) {
    TMask turned = 0;
    for (; mask; mask &= mask - 1) turned |= Bit(squares - 1 - std::countr_zero(mask));
    return turned;
}

std::vector<TVariant> MakeAllVariants() {
    std::vector<TVariant> all;
    for (int32_t size = LeastBoardSize; size <= GreatestBoardSize; ++size)
        for (int32_t pieces : HousePieceCounts)
            if (std::optional<TVariant> variant = TVariant::Make(size, pieces)) all.push_back(*variant);
    return all;
}

}  // namespace

std::optional<TVariant> TVariant::Make(int32_t size, int32_t pieces) {
    if (size < LeastBoardSize || size > GreatestBoardSize) return std::nullopt;
    const TMask goal = HouseMask(size, pieces);
    if (goal == 0 || std::popcount(goal) != pieces) return std::nullopt;
    return TVariant(size, pieces, goal, HalfTurn(goal, size * size));
}

std::string TVariant::Name() const {
    return std::to_string(size_) + 'x' + std::to_string(size_) + '-' + std::to_string(pieces_);
}

std::string TVariant::TableFileName() const { return "staircase-" + Name() + ".dat"; }

std::string TVariant::SquareName(int32_t square) const {
    // Boards of each size end at h8, so a smaller one begins further in: on 6x6 the offset is 2,
    // square 0 is c3 and square 35 is h8.
    const int32_t offset = GreatestBoardSize - size_;
    return {static_cast<char>('a' + offset + square % size_), static_cast<char>('1' + offset + square / size_)};
}

int32_t TVariant::SquareOfName(std::string_view name) const {
    if (name.size() != 2) return -1;
    const int32_t offset = GreatestBoardSize - size_;
    // Setting bit 0x20 folds capitals to lower case: D3 on 6x6 gives column 3 - 2 = 1 and row 0,
    // so square 1.
    const int32_t column = (name[0] | 0x20) - 'a' - offset;
    const int32_t row = name[1] - '1' - offset;
    if (column < 0 || column >= size_ || row < 0 || row >= size_) return -1;
    return size_ * row + column;
}

std::string TVariant::SquareRange() const { return SquareName(0) + ".." + SquareName(Squares() - 1); }

int64_t TVariant::IndexOfMask(TMask mask) const {
    // Shifting a 64-bit mask by 64 is undefined, and on 8x8 no bit can lie off the board.
    if (std::popcount(mask) != pieces_ || (Squares() < 64 && (mask >> Squares()) != 0)) return -1;
    // Piece k (ascending squares s_k) adds C(S-1-s_k, K-k); the last one adds
    // the gap below it instead, as the default table's numbering does.
    const int32_t top = Squares() - 1;
    int64_t index = 0;
    int32_t previous = -1;
    for (int32_t k = 0; k < pieces_; ++k, mask &= mask - 1) {
        const int32_t square = std::countr_zero(mask);
        // On 4x4-3 the squares 11, 14, 15 give C(4, 3) + C(1, 2) + 0 = 4, and 0, 1, 4 give 455 +
        // 91 + 2 = 548.
        index += k + 1 < pieces_ ? VariantBinomial[static_cast<size_t>(top - square)][static_cast<size_t>(pieces_ - k)]
                                 : square - previous - 1;
        previous = square;
    }
    return index;
}

TMask TVariant::MaskOfIndex(int64_t index) const {
    TMask mask = 0;
    int64_t rest = index;
    int32_t t = Squares();
    // For each piece but the last, takes the largest t with C(t, j) <= rest, which is the square
    // S-1-t. Index 4 of 4x4-3 finds t = 4 (square 11, rest 0), then t = 1 (square 14), and the
    // last piece goes rest = 0 squares past the next one, on 15.
    for (int32_t j = pieces_; j >= 2; --j) {
        --t;
        while (VariantBinomial[static_cast<size_t>(t)][static_cast<size_t>(j)] > rest) --t;
        mask |= Bit(Squares() - 1 - t);
        rest -= VariantBinomial[static_cast<size_t>(t)][static_cast<size_t>(j)];
    }
    return mask | Bit(Squares() - 1 - t + 1 + static_cast<int32_t>(rest));
}

std::span<const TVariant> AllVariants() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::vector<TVariant> all = MakeAllVariants();
    return all;
}

std::optional<TVariant> FindVariant(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    for (const TVariant& variant : AllVariants())
        if (variant.Name() == name) return variant;
    return std::nullopt;
}

std::string VariantNames() {
    std::string names;
    for (const TVariant& variant : AllVariants()) names += (names.empty() ? "" : ", ") + variant.Name();
    return names;
}

const TVariant& DefaultVariant() {
    // The dereference relies on 6x6 having room for the four-rank staircase of ten pieces.
    static const TVariant variant = *TVariant::Make(6, 10);
    return variant;
}

}  // namespace staircase
