#include "search/layered_search.h"

#include <algorithm>
#include <cstring>

#include "search/build_stopped.h"
#include "search/successor_batch.h"

namespace staircase {

namespace {

// Workers take the index range in blocks of this many bitmap words (16,384
// indices): small enough that a stop request is seen within a few
// milliseconds and the cores finish a pass together, large enough that
// handing out blocks costs nothing.
constexpr int64_t BlockWords = 256;
constexpr int64_t BlockCount = (IndexBitmap::WordCount + BlockWords - 1) / BlockWords;

// The bits of the last word that stand for indices below PositionCount.
constexpr uint64_t LastWordIndices = (uint64_t{1} << (PositionCount % 64)) - 1;

// Sets a bit of the seen bitmap that other workers may set at the same time;
// true when this call set it. The plain read first spares the atomic
// operation for the many successors that are already marked.
bool SetSeenShared(uint64_t* seen, int32_t index) {
    const uint64_t bit = uint64_t{1} << (index & 63);
    std::atomic_ref<uint64_t> word(seen[index >> 6]);
    if (word.load(std::memory_order_relaxed) & bit) return false;
    return !(word.fetch_or(bit, std::memory_order_relaxed) & bit);
}

// A pass runs bottom-up once the previous layer holds more than half as many
// positions as are still unreached. Measured on this table, per pass: while
// most positions are unreached, most of those that look for a predecessor
// find none and try all their successors, and expanding the previous layer
// is cheaper; from the pass after the largest layer on, most unreached
// positions find one among their first successors and bottom-up is cheaper.
constexpr int64_t TopDownCostPerFrontierPosition = 2;
constexpr int64_t BottomUpCostPerUnreachedPosition = 1;

}  // namespace

struct alignas(64) LayeredSearch::Worker {
    std::atomic<Board> Expanding{0};
    // The successors of the positions in flight in a top-down pass, and those
    // positions.
    static constexpr int32_t InFlight = 3;
    SuccessorBatch Lists[InFlight];
    Board Parents[InFlight] = {};
    // Which successors of each list were unmarked when it was made, and how
    // many.
    uint16_t Candidates[InFlight][SuccessorBatch::Capacity];
    int32_t CandidateCounts[InFlight] = {};
    // Mirror images to mark, held back until their bitmap words have been
    // fetched.
    static constexpr int32_t MirrorBatch = 256;
    int32_t Mirrors[MirrorBatch];
    int32_t MirrorCount = 0;
    int64_t Collected = 0;
    int32_t LastIndex = -1;
};

LayeredSearch::LayeredSearch(TBuf& distances, int32_t threads, const std::atomic<bool>* stop,
                             SuccessorFinders finders)
    : distances_(distances),
      team_(threads),
      threadCount_(team_.Size()),
      stop_(stop),
      finders_(finders),
      workers_(new Worker[threadCount_]) {
    std::memset(distances_.Data(), NotReached, PositionCount);
    distances_[GoalIndex] = 0;
    seenBits_.Words()[GoalIndex >> 6] |= uint64_t{1} << (GoalIndex & 63);
    reachedBits_.Words()[GoalIndex >> 6] |= uint64_t{1} << (GoalIndex & 63);
    frontierBits_.Words()[GoalIndex >> 6] |= uint64_t{1} << (GoalIndex & 63);
    workers_[0].Expanding.store(MaskOfIndex(GoalIndex));
}

LayeredSearch::~LayeredSearch() = default;

Board LayeredSearch::PositionBeingExpanded() const {
    for (int32_t t = 0; t < threadCount_; ++t)
        if (Board mask = workers_[t].Expanding.load(std::memory_order_relaxed)) return mask;
    return MaskOfIndex(GoalIndex);
}

bool LayeredSearch::Stopping() const {
    return team_.Failing() || (stop_ && stop_->load(std::memory_order_relaxed));
}

void LayeredSearch::ThrowIfStopped() const {
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw BuildStopped();
}

int64_t LayeredSearch::RunPass(int32_t layer, const std::function<void()>& poll, PassKind kind) {
    ThrowIfStopped();
    layer_ = layer;
    const int64_t unreached = PositionCount - ReachedCount();
    if (kind == PassKind::Automatic)
        kind = frontierCount_ * TopDownCostPerFrontierPosition > unreached * BottomUpCostPerUnreachedPosition
                   ? PassKind::BottomUp
                   : PassKind::TopDown;
    lastKind_ = kind;

    // Until a worker has taken up a position of this pass, the reports show
    // one of the layer being expanded all the same.
    for (int32_t t = 0; t < threadCount_; ++t)
        workers_[t].Expanding.store(MaskOfIndex(lastOfDeepestLayer_), std::memory_order_relaxed);
    RunOnWorkers(kind == PassKind::TopDown ? &LayeredSearch::ExpandTopDown : &LayeredSearch::SearchBottomUp, poll);
    ThrowIfStopped();

    for (int32_t t = 0; t < threadCount_; ++t) {
        workers_[t].Collected = 0;
        workers_[t].LastIndex = -1;
    }
    RunOnWorkers(&LayeredSearch::Collect, {});
    ThrowIfStopped();

    int64_t count = 0;
    int32_t lastIndex = -1;
    for (int32_t t = 0; t < threadCount_; ++t) {
        count += workers_[t].Collected;
        lastIndex = std::max(lastIndex, workers_[t].LastIndex);
    }
    frontierCount_ = count;
    if (count > 0) lastOfDeepestLayer_ = lastIndex;
    // The live counter may lag; from here on it is exact.
    reached_.store(PositionCount - unreached + count, std::memory_order_relaxed);
    return count;
}

void LayeredSearch::RunOnWorkers(void (LayeredSearch::*work)(int32_t, int64_t, int64_t),
                                 const std::function<void()>& poll) {
    nextBlock_.store(0);
    // A failing report or worker ends the pass: the workers stop at their
    // next word and the failure goes to the caller once they have.
    team_.Run(
        [&](int32_t t) {
            for (;;) {
                const int64_t block = nextBlock_.fetch_add(1, std::memory_order_relaxed);
                if (block >= BlockCount || Stopping()) break;
                (this->*work)(t, block * BlockWords, std::min(IndexBitmap::WordCount, (block + 1) * BlockWords));
            }
        },
        poll);
}

// Mirror images to mark, a batch at a time after asking for their words:
// they lie anywhere in the bitmaps.
class LayeredSearch::MirrorMarks {
public:
    MirrorMarks(Worker& worker, uint64_t* seen) : worker_(worker), seen_(seen) {}
    void Queue(int32_t index) {
        __builtin_prefetch(&seen_[index >> 6], 1);
        worker_.Mirrors[worker_.MirrorCount++] = index;
        if (worker_.MirrorCount == Worker::MirrorBatch) Flush();
    }

    void Flush() {
        for (int32_t k = 0; k < worker_.MirrorCount; ++k)
            if (SetSeenShared(seen_, worker_.Mirrors[k])) ++NewlyReached;
        worker_.MirrorCount = 0;
    }

    int64_t NewlyReached = 0;

private:
    Worker& worker_;
    uint64_t* seen_;
};

// One block of a top-down pass: every position of the previous layer marks
// its successors that have no distance yet, and each newly marked position
// its mirror image. Only positions no greater than their mirror image are
// expanded.
void LayeredSearch::ExpandTopDown(int32_t threadNumber, int64_t firstWord, int64_t endWord) {
    uint64_t* seen = seenBits_.Words();
    const uint64_t* frontier = frontierBits_.Words();
    Worker& worker = workers_[threadNumber];
    IndexCursor cursor;
    MirrorMarks mirrors(worker, seen);

    // The successors of the positions in flight: those without a distance
    // and not yet marked when the list was made (a word that another worker
    // sets meanwhile is read before or after, never torn) are marked a few
    // positions later with their mirror images, unless someone has marked
    // them since.
    SuccessorBatch* lists = worker.Lists;
    Board* parents = worker.Parents;
    int32_t current = 0;
    for (int32_t k = 0; k < Worker::InFlight; ++k) worker.CandidateCounts[k] = 0;
    auto markUnreached = [&](int32_t slot) {
        const SuccessorBatch& list = lists[slot];
        const Board parent = parents[slot];
        const uint16_t* candidates = worker.Candidates[slot];
        const int32_t count = worker.CandidateCounts[slot];
        for (int32_t c = 0; c < count; ++c) {
            const int32_t k = candidates[c];
            if (!SetSeenShared(seen, list.Indices[k])) continue;
            ++mirrors.NewlyReached;
            const Board successor = parent ^ SquareBit(list.From[k]) ^ SquareBit(list.To[k]);
            const Board mirror = MirrorOfMask(successor);
            if (mirror != successor) mirrors.Queue(IndexOfMask(mirror));
        }
    };
    const UnmarkedSuccessorFinder findUnmarkedSuccessors = finders_.AllUnmarked;

    for (int64_t w = firstWord; w < endWord; ++w) {
        if (Stopping()) break;
        uint64_t bits = frontier[w];
        while (bits) {
            const int32_t index = static_cast<int32_t>(w * 64 + std::countr_zero(bits));
            bits &= bits - 1;
            const Board mask = cursor.MaskAt(index);
            if (MirrorOfMask(mask) < mask) continue;
            worker.Expanding.store(mask, std::memory_order_relaxed);
            // A list is marked a few positions after it is made, and the
            // oldest list before the new one is written: a locked instruction
            // waits until all earlier stores are done. The successors' words
            // need no prefetching: in index order the positions' successors
            // fall on few cache lines (a move of the higher pieces stays in
            // the block of indices that share the lower pieces, and a move of
            // the lower pieces goes to the same offset of another such
            // block), and asking for them cost more than it saved.
            SuccessorBatch& list = lists[current];
            markUnreached(current);
            worker.CandidateCounts[current] =
                findUnmarkedSuccessors(mask, index, seen, list, worker.Candidates[current]);
            parents[current] = mask;
            current = current + 1 == Worker::InFlight ? 0 : current + 1;
        }
    }
    for (int32_t k = 0; k < Worker::InFlight; ++k) {
        markUnreached(current);
        current = current + 1 == Worker::InFlight ? 0 : current + 1;
    }
    mirrors.Flush();
    reached_.fetch_add(mirrors.NewlyReached, std::memory_order_relaxed);
}

// One block of a bottom-up pass: every position without a distance looks for
// a successor in the previous layer and stops at the first. Only positions no
// greater than their mirror image search; one that finds a successor brings
// its mirror image along.
void LayeredSearch::SearchBottomUp(int32_t threadNumber, int64_t firstWord, int64_t endWord) {
    uint64_t* seen = seenBits_.Words();
    const uint64_t* frontier = frontierBits_.Words();
    Worker& worker = workers_[threadNumber];
    IndexCursor cursor;
    MirrorMarks mirrors(worker, seen);
    const SuccessorSearch findSuccessorIn = finders_.First;

    for (int64_t w = firstWord; w < endWord; ++w) {
        if (Stopping()) break;
        // Other workers may be marking mirror images in this word.
        uint64_t bits = ~std::atomic_ref<uint64_t>(seen[w]).load(std::memory_order_relaxed);
        if (w == IndexBitmap::WordCount - 1) bits &= LastWordIndices;
        uint64_t found = 0;
        Board predecessor = 0;
        while (bits) {
            const int32_t bit = std::countr_zero(bits);
            bits &= bits - 1;
            const int32_t index = static_cast<int32_t>(w * 64 + bit);
            const Board mask = cursor.MaskAt(index);
            const Board mirror = MirrorOfMask(mask);
            if (mirror < mask) continue;
            const Board successor = findSuccessorIn(mask, index, frontier);
            if (!successor) continue;
            predecessor = successor;  // shown while the pass runs
            found |= uint64_t{1} << bit;
            // The mirror image is not searched from (it is the greater of
            // the two), so nobody else marks it.
            if (mirror != mask) mirrors.Queue(IndexOfMask(mirror));
        }
        if (found) {
            const uint64_t before = std::atomic_ref<uint64_t>(seen[w]).fetch_or(found, std::memory_order_relaxed);
            mirrors.NewlyReached += std::popcount(found & ~before);
            worker.Expanding.store(predecessor, std::memory_order_relaxed);
        }
    }
    mirrors.Flush();
    reached_.fetch_add(mirrors.NewlyReached, std::memory_order_relaxed);
}

// One block after a pass: the new layer joins the reached positions, becomes
// the frontier of the next pass and gets its distance in the array.
void LayeredSearch::Collect(int32_t threadNumber, int64_t firstWord, int64_t endWord) {
    const uint64_t* seen = seenBits_.Words();
    uint64_t* reached = reachedBits_.Words();
    uint64_t* frontier = frontierBits_.Words();
    uint8_t* distances = distances_.Data();
    Worker& worker = workers_[threadNumber];
    const auto distance = static_cast<uint8_t>(layer_);

    for (int64_t w = firstWord; w < endWord; ++w) {
        uint64_t bits = seen[w] & ~reached[w];
        frontier[w] = bits;
        if (!bits) continue;
        reached[w] = seen[w];
        worker.Collected += std::popcount(bits);
        worker.LastIndex = std::max(worker.LastIndex, static_cast<int32_t>(w * 64 + 63 - std::countl_zero(bits)));
        while (bits) {
            distances[w * 64 + std::countr_zero(bits)] = distance;
            bits &= bits - 1;
        }
    }
}

}  // namespace staircase
