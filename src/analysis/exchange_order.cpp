#include "analysis/exchange_order.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace staircase {

namespace {

constexpr int32_t RowLimit = 320;
constexpr int32_t TotalLimit = 64;

}  // namespace

void ExchangeOrder(const uint8_t* totals, int32_t count, uint16_t* order) {
    assert(count <= RowLimit);
    for (int32_t row = 0; row < count; ++row) order[row] = static_cast<uint16_t>(row);

    // The totals by rank among those that occur (a sound table gives a
    // position at most three: its distance plus 0, 1 or 2).
    std::array<bool, TotalLimit> present{};
    for (int32_t row = 0; row < count; ++row) present[totals[row] % TotalLimit] = true;
    std::array<uint8_t, TotalLimit> rankOf;
    int32_t ranks = 0;
    for (int32_t total = 0; total < TotalLimit; ++total)
        if (present[total]) rankOf[total] = static_cast<uint8_t>(ranks++);
    if (ranks <= 1) return;
    std::array<uint8_t, RowLimit> keys;
    for (int32_t row = 0; row < count; ++row) keys[row] = rankOf[totals[row] % TotalLimit];

    // next[r]: the first row after the place whose rank is below r. A swap
    // only ever raises the rank of a row after the place, so each of these
    // only moves forward, and the whole sort takes a pass per rank.
    std::array<int32_t, TotalLimit> next;
    next.fill(0);
    auto firstBelow = [&](int32_t rank, int32_t place) {
        int32_t& row = next[rank];
        row = std::max(row, place + 1);
        while (row < count && keys[row] >= rank) ++row;
        return row;
    };
    for (int32_t place = 0; place + 1 < count; ++place) {
        // Scanning on from the place, each row with a smaller total than the
        // place's present one is swapped in, and the scan goes on behind it:
        // the first row after that one below the new, smaller rank.
        for (int32_t row = firstBelow(keys[place], place); row < count; row = firstBelow(keys[place], place)) {
            std::swap(keys[place], keys[row]);
            std::swap(order[place], order[row]);
        }
    }
}

}  // namespace staircase
