#include "mpi/request_packing.h"

#include <bit>

namespace staircase {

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
        if (byte & 0x80) return;
        value += step;
        values.push_back(value);
    }
}

}  // namespace staircase
