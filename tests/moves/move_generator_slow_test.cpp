#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "test_positions.h"

namespace staircase {
namespace {

// What the successors of a share of the placements add up to.
struct Tally {
    int64_t steps = 0;
    int64_t jumps = 0;
    int32_t fewest = MaxSuccessors + 1;
    int32_t most = 0;
    std::set<int32_t> busiest;  // the indices with the most successors

    void Add(int32_t index, int32_t stepCount, int32_t total) {
        steps += stepCount;
        jumps += total - stepCount;
        fewest = std::min(fewest, total);
        if (total > most) busiest.clear();
        if (total >= most) {
            most = total;
            busiest.insert(index);
        }
    }

    void Add(const Tally& other) {
        steps += other.steps;
        jumps += other.jumps;
        fewest = std::min(fewest, other.fewest);
        if (other.most > most) busiest.clear();
        if (other.most >= most) {
            most = other.most;
            busiest.insert(other.busiest.begin(), other.busiest.end());
        }
    }
};

// Generates the successors of every placement, sharing the index range out in
// blocks among all cores; each thread has its own move list.
TEST(MoveGeneratorSlow, SuccessorsOfAllPlacementsAddUp) {
    constexpr int32_t blockSize = 1 << 18;
    std::atomic<int32_t> nextBlock{0};
    std::mutex merge;
    Tally all;

    auto work = [&] {
        Tally mine;
        TPosition position;
        MoveList moves;
        for (int32_t start; (start = nextBlock.fetch_add(blockSize)) < PositionCount;) {
            const int32_t end = std::min(start + blockSize, PositionCount);
            for (int32_t index = start; index < end; ++index) {
                IndexToPosition(index, position);
                moves.clear();
                GenerateSteps(position, moves);
                const int32_t steps = moves.size();
                GenerateJumps(position, moves);
                mine.Add(index, steps, moves.size());
            }
        }
        std::lock_guard lock(merge);
        all.Add(mine);
    };
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) worker = std::thread(work);
    for (auto& worker : workers) worker.join();

    EXPECT_EQ(all.steps, 11'539'276'320);
    EXPECT_EQ(all.jumps, 5'964'425'792);
    EXPECT_EQ(all.steps + all.jumps, 17'503'702'112);
    EXPECT_EQ(all.fewest, 24);
    EXPECT_EQ(all.most, MaxSuccessors);

    // The busiest placement and its images under the three quarter turns.
    std::set<int32_t> turns;
    for (const char* squares : {"d4 g4 d5 e5 f5 g5 d7 e7 f7 g7", "d4 f4 g4 d5 f5 d6 f6 d7 f7 g7",
                                "d4 e4 f4 g4 d6 e6 f6 g6 d7 g7", "d4 e4 g4 e5 g5 e6 g6 d7 e7 g7"})
        turns.insert(PositionToIndex(testing::PositionOfSquares(squares)));
    EXPECT_EQ(all.busiest, turns);
}

}  // namespace
}  // namespace staircase
