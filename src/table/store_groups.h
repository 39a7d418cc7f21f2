// Reading THuf a whole group at a time: the eight five-bit slots of a group
// as one 40-bit number, for passes over the complete table that would spend
// most of their time in GetDistance's per-slot arithmetic.
#pragma once

#include <bit>
#include <cstdint>

#include "table/distance_store.h"

namespace staircase {

// PositionCount is a multiple of 8, so every index lies in a whole group.
static_assert(PositionCount % 8 == 0);

// The group's five bytes, the first most significant; slot k is the five bits
// from bit 35 - 5k on, as THuf::SetGroupDistances packs them.
inline uint64_t PackedGroup(const THuf& table, int64_t group) {
    const uint8_t* bytes = table.Data() + 5 * group;
    uint64_t packed = 0;
    for (int32_t k = 0; k < 5; ++k) packed = packed << 8 | bytes[k];
    return packed;
}

inline int32_t GroupSlot(uint64_t packed, int32_t slot) {
    return static_cast<int32_t>(packed >> (35 - 5 * slot) & 31u);
}

// How many of the eight slots of a packed group hold `distance`. The slots
// equal to it become zero after an exclusive or with the distance in every
// slot; a slot is non-zero when its top bit is set or when adding 15 to its
// low four bits reaches the top bit, which never carries into the next slot.
inline int32_t SlotsHolding(uint64_t packed, int32_t distance) {
    constexpr uint64_t Low = 0x842108421ull;  // bit 0 of every slot
    const uint64_t x = packed ^ (Low * static_cast<uint64_t>(distance & 31));
    const uint64_t nonZero = (x | ((x & Low * 15) + Low * 15)) & Low * 16;
    return 8 - std::popcount(nonZero);
}

}  // namespace staircase
