/*
 * Walks a range of placement indices on several threads and gathers the checks' outcome and the
 * move counts into one PlacementWalk. The threads claim blocks from a shared atomic counter, and
 * each adds to a tally of its own, so they share no lock while checking. A thread merges its tally
 * under a mutex once it stops, and the result is read after the joins.
 */
#include "placement_walk.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "model/bitboard.h"
#include "model/position_index.h"
#include "moves/move_generator.h"
#include "successor_check.h"

namespace staircase {

namespace {

constexpr int32_t BlockSize = 1 << 16;

// What one thread's share of the walk adds up to.
struct Tally {
    int64_t placements = 0;
    int64_t steps = 0;
    int64_t jumps = 0;
    // The starting values lie outside the real totals, so the first placement replaces both. An
    // empty range returns them unchanged.
    int32_t fewest = MaxSuccessors + 1;
    int32_t most = -1;
    std::set<int32_t> busiest;

    // Ties share the busiest set and a new maximum empties it first: totals 5, 7, 7 at indices 1,
    // 2, 3 leave {2, 3}.
    void Add(int32_t index, int32_t stepCount, int32_t total) {
        ++placements;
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
        placements += other.placements;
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

// Checks one placement; returns what is wrong, or an empty text.
std::string CheckPlacement(int32_t index, Board mask, TPosition& position, MoveList& moves, Tally& tally) {
    if (IndexOfMask(mask) != index) return "ranked as " + std::to_string(IndexOfMask(mask));
    IndexToPosition(index, position);
    if (CountPieces(position) != PieceCount) return "its position has " + std::to_string(CountPieces(position)) + " pieces";
    if (PositionToIndex(position) != index)
        return "its position comes back as index " + std::to_string(PositionToIndex(position));
    if (!(position == PositionOfMask(mask))) return "its position and its mask differ";

    moves.clear();
    // Steps must come first, since the list size between the two calls is what separates them: 3
    // entries, then 10, means 3 steps and 7 jumps.
    GenerateSteps(position, moves);
    const int32_t stepCount = moves.size();
    GenerateJumps(position, moves);
    tally.Add(index, stepCount, moves.size());

    const SuccessorComparison comparison = CompareSuccessors(mask, moves, stepCount);
    return comparison.Same ? std::string() : comparison.Difference;
}

}  // namespace

PlacementWalk WalkPlacements(int32_t first, int32_t end, int32_t threads) {
    const int32_t threadCount =
        threads > 0 ? threads : std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    // Each thread's last claim pushes the counter past the end, which 64 bits hold without
    // overflow.
    std::atomic<int64_t> nextBlock{first};
    std::atomic<bool> failed{false};
    std::mutex merge;
    Tally all;
    PlacementWalk walk;

    auto work = [&] {
        Tally mine;
        TPosition position;
        // A list of 266 positions with their paths: too large for a stack
        // frame that tests run under sanitizers with.
        auto moves = std::make_unique<MoveList>();
        std::string failure;
        // The flag is read only between blocks, so other threads finish the block they hold and
        // may report failures too.
        for (int64_t start; failure.empty() && !failed.load(std::memory_order_relaxed) &&
                            (start = nextBlock.fetch_add(BlockSize)) < end;) {
            const auto blockEnd = static_cast<int32_t>(std::min<int64_t>(start + BlockSize, end));
            Board mask = MaskOfIndex(static_cast<int32_t>(start));
            for (auto index = static_cast<int32_t>(start); index < blockEnd; ++index) {
                // Stepping at the top of the loop, not the bottom, avoids asking for a mask after
                // the last index.
                if (index > start) mask = NextMaskInIndexOrder(mask);
                failure = CheckPlacement(index, mask, position, *moves, mine);
                if (!failure.empty()) {
                    failure = "index " + std::to_string(index) + ": " + failure;
                    failed = true;
                    break;
                }
            }
        }
        std::lock_guard lock(merge);
        all.Add(mine);
        if (!failure.empty()) walk.Failures.push_back(failure);
    };
    std::vector<std::thread> workers(static_cast<size_t>(threadCount));
    for (auto& worker : workers) worker = std::thread(work);
    for (auto& worker : workers) worker.join();

    // The joins above make these reads safe without the mutex.
    walk.Placements = all.placements;
    walk.Steps = all.steps;
    walk.Jumps = all.jumps;
    walk.Fewest = all.fewest;
    walk.Most = all.most;
    walk.Busiest = std::move(all.busiest);
    return walk;
}

}  // namespace staircase
