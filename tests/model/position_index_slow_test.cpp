#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "model/position_index.h"

namespace staircase {
namespace {

// Every index from 0 to PositionCount - 1 turns into a position with ten
// pieces that turns back into the same index. The range is shared out in
// blocks among all cores.
TEST(PositionIndexSlow, EveryIndexComesBackFromItsPosition) {
    constexpr int32_t blockSize = 1 << 20;
    std::atomic<int32_t> nextBlock{0};
    std::atomic<int64_t> failures{0};
    std::atomic<int32_t> firstFailure{PositionCount};

    auto work = [&] {
        TPosition position;
        for (int32_t start; (start = nextBlock.fetch_add(blockSize)) < PositionCount;) {
            const int32_t end = std::min(start + blockSize, PositionCount);
            for (int32_t index = start; index < end; ++index) {
                IndexToPosition(index, position);
                if (PositionToIndex(position) != index || CountPieces(position) != PieceCount) {
                    ++failures;
                    int32_t seen = firstFailure.load();
                    while (index < seen && !firstFailure.compare_exchange_weak(seen, index)) {}
                }
            }
        }
    };
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) worker = std::thread(work);
    for (auto& worker : workers) worker.join();

    EXPECT_EQ(failures.load(), 0) << "first failing index " << firstFailure.load();
}

}  // namespace
}  // namespace staircase
