/*
 * Works out jump chains on a board held as a 64-bit mask, bit size * row + column for each square.
 * The constructor tabulates neighbours and landing squares once; ForEachLanding reads those tables
 * for the single jumps from a square, and two breadth-first searches are built on it. ChainEnds
 * keeps just the set of squares reached, while ShortestChain also keeps each square's predecessor
 * to walk back along. In both, the callback must add the landing to the reached mask, or circular
 * chains would never end.
 */
#include "moves/variant_moves.h"

#include <algorithm>

namespace staircase {

namespace {

// The two tables are read in parallel: direction 4 is (1, -1), one row on and one column back.
// Their order decides which of several equally short chains ShortestChain finds.
constexpr std::array<int32_t, 8> RowSteps = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr std::array<int32_t, 8> ColumnSteps = {1, -1, 0, 0, -1, 1, 1, -1};

// Calls landed(square) for each square one jump from `square` lands on: over
// a piece of `others` onto a square that is neither a piece nor `reached`.
template <typename Landed>
void ForEachLanding(const VariantGeometry& geometry, TMask others, TMask reached, int32_t square, Landed&& landed) {
    const auto at = static_cast<size_t>(square);
    for (size_t d = 0; d < 8; ++d) {
        const int32_t over = geometry.Neighbour[at][d];
        const int32_t landing = geometry.Beyond[at][d];
        // The landing is tested first: when it is on the board, so is the square between, and
        // `over` cannot be -1 as a shift count.
        if (landing < 0 || !(others >> over & 1) || ((others | reached) >> landing & 1)) continue;
        landed(landing);
    }
}

}  // namespace

VariantGeometry::VariantGeometry(const TVariant& variant) : Squares(variant.Squares()) {
    const int32_t size = variant.Size();
    for (auto& row : Neighbour) row.fill(-1);
    for (auto& row : Beyond) row.fill(-1);
    const auto squareAt = [size](int32_t row, int32_t column) {
        // Row and column are checked separately because the index alone would wrap: with size 6,
        // row 0 and column 6 would give 6, the first square of row 1.
        return row < 0 || row >= size || column < 0 || column >= size ? -1 : size * row + column;
    };
    for (int32_t square = 0; square < Squares; ++square) {
        const int32_t row = square / size;
        const int32_t column = square % size;
        for (size_t d = 0; d < 8; ++d) {
            const int32_t next = squareAt(row + RowSteps[d], column + ColumnSteps[d]);
            Neighbour[static_cast<size_t>(square)][d] = static_cast<int8_t>(next);
            Beyond[static_cast<size_t>(square)][d] =
                static_cast<int8_t>(squareAt(row + 2 * RowSteps[d], column + 2 * ColumnSteps[d]));
            if (next >= 0) Adjacent[static_cast<size_t>(square)] |= TMask{1} << next;
        }
    }
}

TMask ChainEnds(const VariantGeometry& geometry, TMask others, int32_t from) {
    const TMask start = TMask{1} << from;
    TMask reached = start;
    TMask frontier = start;
    // The moving piece has left `from`: nothing jumps over it and a chain
    // landing there would only bring the position back.
    while (frontier) {
        TMask next = 0;
        for (; frontier; frontier &= frontier - 1)
            ForEachLanding(geometry, others, reached, __builtin_ctzll(frontier), [&](int32_t landing) {
                // ForEachLanding holds its own copy of `reached`, so this bit counts from the next
                // square on; the landings of one square are distinct anyway.
                reached |= TMask{1} << landing;
                next |= TMask{1} << landing;
            });
        frontier = next;
    }
    return reached & ~start;
}

std::vector<int32_t> ShortestChain(const VariantGeometry& geometry, TMask others, int32_t from, int32_t to) {
    std::array<int8_t, 64> parent;
    parent.fill(-1);
    std::vector<int32_t> queue{from};
    TMask reached = TMask{1} << from;
    for (size_t at = 0; at < queue.size() && !(reached >> to & 1); ++at) {
        // Copied out, because push_back below may move the queue's storage.
        const int32_t square = queue[at];
        ForEachLanding(geometry, others, reached, square, [&](int32_t landing) {
            reached |= TMask{1} << landing;
            parent[static_cast<size_t>(landing)] = static_cast<int8_t>(square);
            queue.push_back(landing);
        });
    }
    std::vector<int32_t> path;
    // An unreachable `to` gives an empty path; `to` equal to `from` gives that one square.
    if (!(reached >> to & 1)) return path;
    // The parents lead from `to` back to `from`, hence the reversal afterwards.
    for (int32_t square = to; square != from; square = parent[static_cast<size_t>(square)]) path.push_back(square);
    path.push_back(from);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace staircase
