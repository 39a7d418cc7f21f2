#include "table/distance_store.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace staircase {

namespace {
constexpr size_t HugePageSize = size_t{2} << 20;
}

void ReleaseLargeArray::operator()(uint8_t* bytes) const { std::free(bytes); }

LargeArray AllocateLargeArray(int64_t size) {
    // aligned_alloc needs a size that is a multiple of the alignment.
    const size_t rounded = (static_cast<size_t>(size) + HugePageSize - 1) / HugePageSize * HugePageSize;
    auto* bytes = static_cast<uint8_t*>(std::aligned_alloc(HugePageSize, rounded));
    if (bytes == nullptr) throw std::bad_alloc();
    // Only advice: without huge pages the array works the same, just slower
    // to fill for the first time.
    ::madvise(bytes, rounded, MADV_HUGEPAGE);
    std::memset(bytes, 0, static_cast<size_t>(size));
    return LargeArray(bytes);
}

TBuf::TBuf() : bytes_(AllocateLargeArray(PositionCount)) {}

THuf::THuf() : bytes_(AllocateLargeArray(HufByteCount)) {}

void THuf::Clear() { std::memset(bytes_.get(), 0, HufByteCount); }

}  // namespace staircase
