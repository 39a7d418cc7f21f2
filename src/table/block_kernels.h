// The two loops over every byte of a table as it is loaded: the range of its
// values (the damage check's summary) and the packing into the five-bit
// store. Vector code where the processor has it, checked at run time, and a
// portable path that gives the same results.
#pragma once

#include <cstddef>
#include <cstdint>

namespace staircase {

struct ByteRange {
    uint8_t Least = 255;
    uint8_t Greatest = 0;
};

// The least and the greatest of `count` bytes (Least 255, Greatest 0 for
// none).
using ByteRangeKernel = ByteRange (*)(const uint8_t* bytes, size_t count);

// Packs `groups` groups of eight bytes, each at most 31, into five bytes each
// as THuf keeps them (the first value in the top five bits, the first byte
// most significant), writing exactly 5 * groups bytes at `packed`.
using PackKernel = void (*)(const uint8_t* bytes, int64_t groups, uint8_t* packed);

struct BlockKernels {
    ByteRangeKernel Range = nullptr;
    PackKernel Pack = nullptr;
};

BlockKernels PortableBlockKernels();

// The AVX2 kernels, or nulls when this processor (or this compiler's target)
// cannot run them.
BlockKernels VectorBlockKernels();

// The vector kernels where they run, the portable ones elsewhere or when the
// environment variable STAIRCASE_LOAD is "portable" (for benchmarks).
BlockKernels BestBlockKernels();

}  // namespace staircase
