#include "analysis/exchange_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <utility>

namespace staircase {

namespace {

constexpr int32_t RowLimit = 320;
constexpr int32_t TotalLimit = 64;
constexpr int32_t RowWords = (RowLimit + 63) / 64;

// Sets of rows as the bits of one word: 64 rows, or 128 in the compiler's
// double word (a position has up to 128 moves nearly always).
template <class Rows>
constexpr int32_t RowBits = static_cast<int32_t>(8 * sizeof(Rows));

template <class Rows>
Rows RowBit(int32_t row) {
    return Rows{1} << row;
}

template <class Rows>
Rows RowsAfter(int32_t row) {
    return row + 1 >= RowBits<Rows> ? Rows{0} : ~Rows{0} << (row + 1);
}

int32_t FirstRow(uint64_t rows) { return std::countr_zero(rows); }
int32_t FirstRow(unsigned __int128 rows) {
    const auto low = static_cast<uint64_t>(rows);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(rows >> 64));
}

// The same order for rows with the keys 0, 1 and 2 alone (a sound table
// gives a position at most three totals), the rows of each key kept as the
// bits of one word (Rows). The sort takes the 0s to the first places in
// their order, then the 1s: no 0 ever moves but to its place, so each place
// takes the first 0 (then the first 1) still after it, and what the scan does
// there follows from the keys between: a 1 on the place swaps with that 0; a
// 2 swaps with the first row below 2 after it, a 1 that then swaps on with
// the 0, or the 0 itself. One step per 0 and per 1, without comparing rows.
template <class Rows>
void FewTotalsOrder(const uint8_t* keys, int32_t count, uint16_t* order) {
    // Arithmetic rather than tests, which the processor could not foretell.
    Rows ones = 0, twos = 0;
    for (int32_t row = 0; row < count; ++row) {
        ones |= static_cast<Rows>(keys[row] & 1) << row;
        twos |= static_cast<Rows>(keys[row] >> 1) << row;
    }
    const Rows zeros = ~RowsAfter<Rows>(count - 1) & ~(ones | twos);
    int32_t place = 0;
    for (Rows rest = zeros; rest; rest &= rest - 1, ++place) {
        const int32_t zero = FirstRow(rest);
        if (zero == place) continue;
        const Rows placeBit = RowBit<Rows>(place);
        const Rows zeroBit = RowBit<Rows>(zero);
        const uint16_t placeRow = order[place];
        const Rows onesBetween = (twos & placeBit) ? ones & RowsAfter<Rows>(place) & (zeroBit - 1) : 0;
        if (onesBetween) {
            // place -> one -> zero: the 2 to the 1's row, the 1 to the 0's.
            const int32_t one = FirstRow(onesBetween);
            const Rows oneBit = RowBit<Rows>(one);
            order[place] = order[zero];
            order[zero] = order[one];
            order[one] = placeRow;
            twos ^= placeBit | oneBit;
            ones ^= oneBit | zeroBit;
        } else {
            order[place] = order[zero];
            order[zero] = placeRow;
            if (twos & placeBit)
                twos ^= placeBit | zeroBit;
            else
                ones ^= placeBit | zeroBit;
        }
    }
    // The 0s are in their places, the 1s all after them.
    for (Rows rest = ones; rest; rest &= rest - 1, ++place) {
        const int32_t one = FirstRow(rest);
        if (one != place) std::swap(order[place], order[one]);
    }
}

}  // namespace

void ExchangeOrder(const uint8_t* totals, int32_t count, uint16_t* order) {
    assert(count <= RowLimit);
    for (int32_t row = 0; row < count; ++row) order[row] = static_cast<uint16_t>(row);

    // The totals by rank among those that occur (a sound table gives a
    // position at most three: its distance plus 0, 1 or 2): the rank of a
    // total is the number of smaller totals present.
    uint64_t present = 0;
    for (int32_t row = 0; row < count; ++row) present |= uint64_t{1} << (totals[row] % TotalLimit);
    const int32_t ranks = std::popcount(present);
    if (ranks <= 1) return;
    std::array<uint8_t, RowLimit> keys;
    for (int32_t row = 0; row < count; ++row)
        keys[row] = static_cast<uint8_t>(std::popcount(present & ((uint64_t{1} << (totals[row] % TotalLimit)) - 1)));

    if (count <= 64 && ranks <= 3) {
        FewTotalsOrder<uint64_t>(keys.data(), count, order);
        return;
    }
    if (count <= 128 && ranks <= 3) {
        FewTotalsOrder<unsigned __int128>(keys.data(), count, order);
        return;
    }

    // The rows of each rank as bits, to find the first later row of a
    // smaller rank without comparing row by row.
    const int32_t words = (count + 63) / 64;
    std::array<std::array<uint64_t, RowWords>, TotalLimit> rowsOf;
    for (int32_t rank = 0; rank < ranks; ++rank) rowsOf[rank].fill(0);
    for (int32_t row = 0; row < count; ++row) rowsOf[keys[row]][row / 64] |= uint64_t{1} << (row % 64);
    auto setKey = [&](int32_t row, uint8_t key) {
        const uint64_t bit = uint64_t{1} << (row % 64);
        rowsOf[keys[row]][row / 64] &= ~bit;
        rowsOf[key][row / 64] |= bit;
        keys[row] = key;
    };
    // The first row after `row` whose rank is below `rank`, or count.
    auto firstBelow = [&](int32_t rank, int32_t row) {
        const int32_t from = row + 1;
        for (int32_t word = from / 64; word < words; ++word) {
            uint64_t below = 0;
            for (int32_t smaller = 0; smaller < rank; ++smaller) below |= rowsOf[smaller][word];
            if (word == from / 64) below &= ~uint64_t{0} << (from % 64);
            if (below) return 64 * word + std::countr_zero(below);
        }
        return count;
    };

    // At each place the exchange sort's scan swaps in every later row that is
    // smaller than the place's present one: the chain of rows, each the first
    // after the one before that is smaller than it, turns once along itself,
    // each row moving to the next one's place and the last (the first of the
    // smallest rank) to the place.
    std::array<int32_t, TotalLimit + 1> chain;
    for (int32_t place = 0; place + 1 < count; ++place) {
        if (keys[place] == 0) continue;
        int32_t length = 0;
        chain[0] = place;
        for (int32_t row = firstBelow(keys[place], place); row < count; row = firstBelow(keys[row], row)) {
            chain[++length] = row;
            if (keys[row] == 0) break;
        }
        if (length == 0) continue;
        const uint8_t lastKey = keys[chain[length]];
        const uint16_t lastRow = order[chain[length]];
        for (int32_t k = length; k >= 1; --k) {
            setKey(chain[k], keys[chain[k - 1]]);
            order[chain[k]] = order[chain[k - 1]];
        }
        setKey(place, lastKey);
        order[place] = lastRow;
    }
}

}  // namespace staircase
