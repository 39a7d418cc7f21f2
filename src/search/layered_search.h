// The breadth-first search of the build, one distance layer per pass, on
// bitmaps of the index range and on all cores.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/bitboard.h"
#include "parallel/worker_team.h"
#include "table/distance_store.h"
#include "search/successor_batch.h"

namespace staircase {

// One bit per position index, zero at creation.
class IndexBitmap {
public:
    static constexpr int64_t WordCount = (int64_t{PositionCount} + 63) / 64;

    IndexBitmap() : bytes_(AllocateLargeArray(WordCount * 8)) {}
    uint64_t* Words() { return reinterpret_cast<uint64_t*>(bytes_.get()); }
    const uint64_t* Words() const { return reinterpret_cast<const uint64_t*>(bytes_.get()); }

private:
    LargeArray bytes_;
};

// How a pass finds its positions. Expanding the previous layer (top-down)
// costs its size times the successors of a position; letting every unreached
// position look for one successor in the previous layer (bottom-up) costs
// about the number of unreached positions, and far less than expanding once
// most positions are reached. Automatic picks the cheaper of the two.
enum class PassKind { Automatic, TopDown, BottomUp };

// Fills a distance array layer by layer: before the first pass it holds
// NotReached everywhere but at the goal, which holds 0; pass L gives distance L
// to every position without one that is a move away from a position at
// distance L - 1. A position and its mirror image in the c3-h8 diagonal have
// the same distance, so only the one with the smaller mask is searched from
// and both receive the distance.
class LayeredSearch {
public:
    // `threads` workers (0: one per core). `stop` may be null; when it is set
    // the running pass ends within a few milliseconds and throws BuildStopped.
    // The finders give the same table whichever are used.
    LayeredSearch(TBuf& distances, int32_t threads, const std::atomic<bool>* stop,
                  SuccessorFinders finders = BestSuccessorFinders());
    ~LayeredSearch();

    // Runs pass `layer` (1 for the first) on the worker threads and returns the
    // number of positions it reached. While the workers run, `poll` is called on
    // the calling thread about every 20 ms. A worker thread that cannot be
    // started raises WorkerNotStarted; a worker or a poll that throws ends
    // the pass with that exception.
    int64_t RunPass(int32_t layer, const std::function<void()>& poll,
                    PassKind kind = PassKind::Automatic);

    // Positions with a distance so far, the goal included. Read while a pass
    // runs, it lags the workers by at most one block of indices each.
    int64_t ReachedCount() const { return reached_.load(std::memory_order_relaxed); }

    // A position at distance layer - 1 that a worker is expanding now (during a
    // bottom-up pass, one just found as the predecessor of a position).
    Board PositionBeingExpanded() const;

    // The position with the greatest index in the last non-empty layer.
    Board LastOfDeepestLayer() const { return MaskOfIndex(lastOfDeepestLayer_); }

    // The kind the latest pass ran as (never Automatic).
    PassKind LastPassKind() const { return lastKind_; }

private:
    struct Worker;
    class MirrorMarks;
    void ExpandTopDown(int32_t threadNumber, int64_t firstWord, int64_t endWord);
    void SearchBottomUp(int32_t threadNumber, int64_t firstWord, int64_t endWord);
    void Collect(int32_t threadNumber, int64_t firstWord, int64_t endWord);
    void RunOnWorkers(void (LayeredSearch::*work)(int32_t, int64_t, int64_t),
                      const std::function<void()>& poll);
    bool Stopping() const;
    void ThrowIfStopped() const;

    TBuf& distances_;
    WorkerTeam team_;
    int32_t threadCount_;
    const std::atomic<bool>* stop_;
    SuccessorFinders finders_;
    // The positions with a distance so far, those of this pass included
    // (seen), and before this pass (reached): a pass marks seen, and
    // afterwards the difference is its layer. A top-down pass tests the
    // successors of each position against seen, so it is kept in a bitmap of
    // its own, the smallest there can be for this random access.
    IndexBitmap seenBits_;
    IndexBitmap reachedBits_;
    IndexBitmap frontierBits_;
    std::unique_ptr<Worker[]> workers_;

    int32_t layer_ = 0;
    PassKind lastKind_ = PassKind::TopDown;
    int64_t frontierCount_ = 1;
    int32_t lastOfDeepestLayer_ = GoalIndex;
    std::atomic<int64_t> reached_{1};
    std::atomic<int64_t> nextBlock_{0};
};

}  // namespace staircase
