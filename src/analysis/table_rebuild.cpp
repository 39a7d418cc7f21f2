/*
 * Fills an array with breadth-first distances and compares such an array with a data file, both
 * without keeping state between calls.
 */
#include "analysis/table_rebuild.h"

#include <cstring>

#include "model/position_index.h"
#include "search/layered_search.h"
#include "table/block_reader.h"

namespace staircase {

void SearchDistancesInMemory(TBuf& distances, int32_t threads, const std::atomic<bool>* stop,
                             const std::function<void(double)>& progress) {
    LayeredSearch search(distances, threads, stop);
    const std::function<void()> poll = [&] {
        if (progress) progress(static_cast<double>(search.ReachedCount()) / PositionCount);
    };
    // The body is empty because RunPass does the work; the pass that reaches nothing ends the
    // loop.
    for (int32_t layer = 1; search.RunPass(layer, poll) > 0; ++layer) {
    }
}

bool FileHoldsBytes(const TableFile& file, const uint8_t* bytes, const std::atomic<bool>* stop) {
    // Blocks come on every reading thread; any one that differs decides.
    std::atomic<bool> differs{false};
    ReadTableBlocks(
        file,
        [&](int64_t offset, const uint8_t* block, size_t count) {
            // A block's file offset is also its index in `bytes`. Relaxed order is enough, as the
            // flag guards no other data, and a difference does not cut the read short.
            if (std::memcmp(block, bytes + offset, count) != 0) differs.store(true, std::memory_order_relaxed);
        },
        {.Stop = stop});
    return !differs.load();
}

}  // namespace staircase
