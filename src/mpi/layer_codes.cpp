#include "mpi/layer_codes.h"

namespace staircase {

LayerCodes::LayerCodes(int64_t count) : count_(count), words_(new uint64_t[WordCount()]()) {}

int64_t LayerCodes::Advance(int64_t first, int64_t end) {
    int64_t fresh = 0;
    for (int64_t w = first; w < end; ++w) {
        const uint64_t word = words_[w];
        const uint64_t high = word >> 1 & LowBits;
        const uint64_t low = word & LowBits;
        fresh += std::popcount(low & ~high);
        // New (01) to Frontier (10), Frontier to Done (11), the others kept:
        // the high bit becomes high | low, the low bit the old high bit.
        words_[w] = (high | low) << 1 | high;
    }
    return fresh;
}

}  // namespace staircase
