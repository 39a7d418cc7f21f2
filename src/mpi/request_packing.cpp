/*
 * Sorts 64-bit values with a radix sort, and turns ascending values into variable-length
 * differences and back. Sizing and writing take the same differences from a start of 0, so a
 * buffer of the computed size is filled exactly. Both need ascending input, as a drop would wrap
 * round to a huge difference. Reading sums from 0 again, so each packed run has to be decoded on
 * its own.
 */
#include "mpi/request_packing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace staircase {

void SortRequests(uint64_t* values, size_t count, uint64_t* scratch) {
    constexpr int32_t DigitBits = 11;
    constexpr size_t Digits = size_t{1} << DigitBits;
    if (count < 64) {
        std::sort(values, values + count);
        return;
    }
    uint64_t greatest = 0;
    for (size_t k = 0; k < count; ++k) greatest |= values[k];
    uint64_t* from = values;
    uint64_t* to = scratch;
    for (int32_t shift = 0; shift < static_cast<int32_t>(std::bit_width(greatest)); shift += DigitBits) {
        std::array<size_t, Digits> starts{};
        for (size_t k = 0; k < count; ++k) ++starts[from[k] >> shift & (Digits - 1)];
        size_t sum = 0;
        // Turns counts into first places: counts 2, 0, 3 become 0, 2, 2.
        for (size_t& start : starts) sum += std::exchange(start, sum);
        // Going forward keeps values with equal digits in their order, which the rounds on higher
        // digits rely on.
        for (size_t k = 0; k < count; ++k) to[starts[from[k] >> shift & (Digits - 1)]++] = from[k];
        std::swap(from, to);
    }
    // After an odd number of rounds the result lies in `scratch`.
    if (from != values) std::memcpy(values, from, count * sizeof(uint64_t));
}

size_t PackedSize(const uint64_t* sorted, size_t count) {
    size_t size = 0;
    uint64_t previous = 0;
    for (size_t k = 0; k < count; ++k) {
        const uint64_t step = sorted[k] - previous;
        previous = sorted[k];
        // One byte for every seven bits, one at least.
        size += static_cast<size_t>((std::bit_width(step | 1) + 6) / 7);
    }
    return size;
}

uint8_t* PackRequests(const uint64_t* sorted, size_t count, uint8_t* out) {
    uint64_t previous = 0;
    for (size_t k = 0; k < count; ++k) {
        uint64_t step = sorted[k] - previous;
        previous = sorted[k];
        // 300 goes out as 0xAC (its low seven bits, 44, with the top bit set), then 0x02.
        while (step >= 0x80) {
            *out++ = static_cast<uint8_t>(step | 0x80);
            step >>= 7;
        }
        *out++ = static_cast<uint8_t>(step);
    }
    return out;
}

void UnpackRequests(const uint8_t* bytes, size_t size, std::vector<uint64_t>& values) {
    uint64_t value = 0;
    size_t at = 0;
    while (at < size) {
        uint64_t step = 0;
        int32_t shift = 0;
        uint8_t byte = 0;
        do {
            byte = bytes[at++];
            step |= static_cast<uint64_t>(byte & 0x7f) << shift;
            shift += 7;
        } while ((byte & 0x80) && at < size && shift < 64);
        // The last byte read still promised more, so this value is dropped; those before it stay.
        if (byte & 0x80) return;
        value += step;
        values.push_back(value);
    }
}

}  // namespace staircase
