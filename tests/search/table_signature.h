// The signature of the distance table, as the build makes it: the greatest
// distance, how many positions lie at each distance, and the SHA-256 digest of
// the data file. Any change to the search that changes one byte of the table
// changes one of these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/position_index.h"

namespace staircase {

inline constexpr int32_t GreatestDistanceOfTheTable = 16;

inline constexpr std::array<int64_t, GreatestDistanceOfTheTable + 1> PositionsAtDistance = {
    1,          24,         391,        4'951,      49'208,     376'397,   2'175'418,
    9'215'691,  27'467'947, 55'087'820, 70'957'728, 55'997'067, 25'672'680, 6'371'908,
    772'776,    36'729,     120,
};

inline constexpr const char* TableSha256 = "1a6613bd1fe9723fd7086f0c96bf2530e0d317170d6281f0414715ad348ac51d";

// Every position has a distance: the layers add up to all of them.
static_assert([] {
    int64_t total = 0;
    for (int64_t count : PositionsAtDistance) total += count;
    return total;
}() == PositionCount);

// The SHA-256 digest of `size` bytes, in lower-case hexadecimal.
std::string Sha256Hex(const uint8_t* bytes, size_t size);

}  // namespace staircase
