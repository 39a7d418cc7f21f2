#include "table/distance_store.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

#include "table/block_kernels.h"

namespace staircase {

namespace {
constexpr size_t HugePageSize = size_t{2} << 20;
}

void ReleaseLargeArray::operator()(uint8_t* bytes) const { ::munmap(bytes, Size); }

LargeArray AllocateLargeArray(int64_t size) {
    // A huge page needs an address that is a multiple of its size: the
    // mapping is made one huge page larger, and what lies outside the aligned
    // part is given back.
    const size_t rounded = (static_cast<size_t>(size) + HugePageSize - 1) / HugePageSize * HugePageSize;
    void* mapped = ::mmap(nullptr, rounded + HugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(mapped);
    const size_t skip = (HugePageSize - reinterpret_cast<uintptr_t>(start) % HugePageSize) % HugePageSize;
    if (skip > 0) ::munmap(start, skip);
    ::munmap(start + skip + rounded, HugePageSize - skip);
    // Only advice: without huge pages the array works the same, just slower
    // to fill for the first time.
    ::madvise(start + skip, rounded, MADV_HUGEPAGE);
    return LargeArray(start + skip, ReleaseLargeArray{rounded});
}

TBuf::TBuf() : bytes_(AllocateLargeArray(PositionCount)) {}

// One byte more than the groups take, never written: GetDistance reads two
// bytes for every slot, the last slot of the last group too.
THuf::THuf() : bytes_(AllocateLargeArray(HufByteCount + 1)) {}

void THuf::SetGroupsDistances(int64_t first, int64_t groups, const uint8_t* values) {
    BestBlockKernels().Pack(values, groups, bytes_.get() + 5 * first);
}

void THuf::Clear() { std::memset(bytes_.get(), 0, HufByteCount); }

}  // namespace staircase
