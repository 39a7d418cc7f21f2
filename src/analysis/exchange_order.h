// The order in which the window's exchange sort leaves a position's moves,
// worked out on their totals alone, so that the rows are built in place once.
#pragma once

#include <cstdint>

namespace staircase {

// Writes to order[0..count) the row numbers 0..count-1 in the order the
// exchange sort (ExchangeSort in analysis.h) leaves rows with these totals:
// for each place from the first, every later row with a smaller total is
// swapped into it in turn. The same swaps are made, but a later smaller total
// is found through one bit set per total instead of by comparing every pair.
// count is at most 320; totals are 0 to 63.
void ExchangeOrder(const uint8_t* totals, int32_t count, uint16_t* order);

}  // namespace staircase
