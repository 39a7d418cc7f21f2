// The check of the rules behind verify. Every position's successors come
// from the build's fast finders (search/successor_batch.h), which the tests
// hold to the move generator over the whole index range; on a sample the
// independent generator of bitmasks (ForEachSuccessor) checks the rules
// too, and must give the very successors the finder gave.
#include "analysis/table_check.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>

#include "model/bitboard.h"
#include "search/successor_batch.h"
#include "table/distance_store.h"
#include "table/table_bytes.h"
#include "model/position_index.h"
#include "parallel/worker_team.h"

namespace staircase {

namespace {

constexpr int32_t ChunkSize = 1 << 16;

// The positions whose moves are checked, in ascending order: all of them, or
// a sample drawn with the seed (with repeats removed).
class Selection {
public:
    explicit Selection(const TableCheckOptions& options) {
        if (options.Sample <= 0 || options.Sample >= PositionCount) return;
        std::mt19937_64 generator(options.Seed);
        std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
        indices_.resize(static_cast<size_t>(options.Sample));
        for (int32_t& index : indices_) index = anyIndex(generator);
        std::sort(indices_.begin(), indices_.end());
        indices_.erase(std::unique(indices_.begin(), indices_.end()), indices_.end());
    }
    // Every index that is a multiple of `stride`.
    static Selection EveryNth(int32_t stride) {
        Selection selection;
        for (int32_t index = 0; index < PositionCount; index += stride) selection.indices_.push_back(index);
        return selection;
    }
    bool All() const { return indices_.empty(); }
    int64_t Count() const { return All() ? PositionCount : static_cast<int64_t>(indices_.size()); }
    int64_t ChunkCount() const { return (Count() + ChunkSize - 1) / ChunkSize; }

    // Calls check(index, mask) for every position of chunk `chunk`. Whole
    // ranges step from mask to mask in index order instead of unranking each.
    template <class Check>
    void ForEachInChunk(int64_t chunk, Check&& check) const {
        const int64_t begin = chunk * ChunkSize;
        const int64_t end = std::min(Count(), begin + ChunkSize);
        if (All()) {
            Board mask = MaskOfIndex(static_cast<int32_t>(begin));
            for (int64_t index = begin; index < end; ++index) {
                check(static_cast<int32_t>(index), mask);
                if (index + 1 < end) mask = NextMaskInIndexOrder(mask);
            }
        } else {
            for (int64_t k = begin; k < end; ++k) check(indices_[k], MaskOfIndex(indices_[k]));
        }
    }

private:
    Selection() = default;
    std::vector<int32_t> indices_;
};

// The texts of the first problems found. A text is only made when it will be
// kept, so a table with millions of problems costs no more than a sound one.
class ProblemList {
public:
    template <class MakeText>
    void Add(MakeText&& makeText) {
        if (count_.load(std::memory_order_relaxed) >= ProblemsKept) return;
        std::lock_guard lock(mutex_);
        if (texts_.size() < ProblemsKept) texts_.push_back(makeText());
        count_ = texts_.size();
    }
    std::vector<std::string> Take() { return std::move(texts_); }

private:
    std::atomic<size_t> count_{0};
    std::mutex mutex_;
    std::vector<std::string> texts_;
};

// Bytes above MaxTableDistance and the positions with distance 0 other than
// the goal, by the load's own check of a block (FindByteDamage): a block it
// finds sound costs one vector pass; only a damaged one is gone through byte
// by byte to count its bad bytes and zeros for the report.
void CheckBytes(const uint8_t* bytes, TableCheck& check, ProblemList& problems) {
    constexpr int64_t Chunk = 1 << 16;
    for (int64_t start = 0; start < PositionCount; start += Chunk) {
        const int64_t end = std::min<int64_t>(PositionCount, start + Chunk);
        const bool goalHere = start <= GoalIndex && GoalIndex < end;
        if (!FindByteDamage(start, bytes + start, static_cast<size_t>(end - start))) {
            check.Zeros += goalHere ? 1 : 0;
            continue;
        }
        for (int64_t offset = start; offset < end; ++offset) {
            const uint8_t value = bytes[offset];
            if (value > MaxTableDistance && check.BadBytes++ == 0) {
                check.FirstBadOffset = offset;
                check.FirstBadValue = value;
            }
            if (value != 0) continue;
            ++check.Zeros;
            if (offset != GoalIndex)
                problems.Add([&] {
                    return "index " + std::to_string(offset) + ": distance 0, but only the goal (index " +
                           std::to_string(GoalIndex) + ") may have 0";
                });
        }
    }
    check.GoalIsZero = bytes[GoalIndex] == 0;
    if (!check.GoalIsZero)
        problems.Add([&] {
            return "index " + std::to_string(GoalIndex) + " (the goal): distance " +
                   std::to_string(bytes[GoalIndex]) + ", expected 0";
        });
}

// Every successor is at most one closer, and one is exactly one closer unless
// the position is the goal. Bytes above MaxTableDistance were reported
// already and are passed over here. forEachSuccessor(visit) calls
// visit(index) for every successor. Returns whether the position breaks the
// rule.
template <class ForEachSuccessorIndex>
bool CheckMoves(const uint8_t* bytes, int32_t index, ForEachSuccessorIndex&& forEachSuccessor,
                ProblemList& problems) {
    const int32_t distance = bytes[index];
    if (distance > MaxTableDistance) return false;
    bool oneCloser = false;
    int32_t closer = -1;
    forEachSuccessor([&](int32_t successorIndex) {
        const int32_t successorDistance = bytes[successorIndex];
        if (successorDistance > MaxTableDistance) return;
        if (successorDistance == distance - 1) oneCloser = true;
        if (successorDistance < distance - 1 && closer < 0) closer = successorIndex;
    });
    auto position = [&] { return "index " + std::to_string(index) + ": distance " + std::to_string(distance); };
    if (closer >= 0) {
        problems.Add([&] {
            return position() + ", but its successor index " + std::to_string(closer) + " has distance " +
                   std::to_string(bytes[closer]);
        });
        return true;
    }
    if (distance > 0 && !oneCloser) {
        problems.Add([&] { return position() + ", but no successor has distance " + std::to_string(distance - 1); });
        return true;
    }
    return false;
}

// What one worker needs to check positions: the build's finder and a batch
// for its successors, and room for the independent generator's.
class PositionChecker {
public:
    explicit PositionChecker(SuccessorFinder finder) : finder_(finder) {}

    // The rule of the moves with the finder's successors; with `reference`
    // also with the independent generator's, which must be the same ones.
    bool CheckMovesOf(const uint8_t* bytes, int32_t index, Board mask, bool reference, ProblemList& problems) {
        finder_(mask, index, batch_);
        // The successors' bytes lie anywhere in the table: all of them are
        // asked for before the first is read, so that their cache misses
        // overlap.
        for (int32_t k = 0; k < batch_.Count; ++k) __builtin_prefetch(bytes + batch_.Indices[k]);
        const bool broken = CheckMoves(
            bytes, index,
            [&](auto visit) {
                for (int32_t k = 0; k < batch_.Count; ++k) visit(batch_.Indices[k]);
            },
            problems);
        if (!reference) return broken;
        referenceIndices_.clear();
        ForEachSuccessor(mask, [&](Board successor) { referenceIndices_.push_back(IndexOfMask(successor)); });
        const bool referenceBroken = CheckMoves(
            bytes, index,
            [&](auto visit) {
                for (const int32_t successor : referenceIndices_) visit(successor);
            },
            problems);
        finderIndices_.assign(batch_.Indices, batch_.Indices + batch_.Count);
        std::sort(finderIndices_.begin(), finderIndices_.end());
        std::sort(referenceIndices_.begin(), referenceIndices_.end());
        if (finderIndices_ != referenceIndices_) {
            problems.Add([&] {
                return "index " + std::to_string(index) + ": the build's successor finder gives " +
                       std::to_string(finderIndices_.size()) + " successors, the independent generator " +
                       std::to_string(referenceIndices_.size()) + ", not the same ones";
            });
            return true;
        }
        return broken || referenceBroken;
    }

private:
    SuccessorFinder finder_;
    SuccessorBatch batch_;
    std::vector<int32_t> referenceIndices_;
    std::vector<int32_t> finderIndices_;
};

// The house and the moves are symmetric about the c3-h8 diagonal, so a sound
// table gives a position and its mirror image the same distance, and the
// moves of the mirror image are the mirror images of the moves. Once the two
// distances are found equal, checking the moves of one of the pair checks
// both: in a whole-table check only the one with the smaller index is looked
// at, and its mirror image's byte read from there, which halves the work; a
// sampled position is checked through that one too, with the independent
// generator as well. Returns how many positions break a rule: a pair at two
// distances is two.
int CheckPosition(const uint8_t* bytes, int32_t index, Board mask, bool sampled, PositionChecker& checker,
                  ProblemList& problems) {
    const Board mirror = MirrorOfMask(mask);
    const int32_t mirrorIndex = IndexOfMask(mirror);
    if (!sampled && mirrorIndex < index) return 0;
    if (bytes[mirrorIndex] != bytes[index]) {
        problems.Add([&] {
            return "index " + std::to_string(index) + ": distance " + std::to_string(bytes[index]) +
                   ", but its mirror image, index " + std::to_string(mirrorIndex) + ", has distance " +
                   std::to_string(bytes[mirrorIndex]);
        });
        return sampled ? 1 : 2;
    }
    if (mirrorIndex >= index)
        return checker.CheckMovesOf(bytes, index, mask, sampled || index % ReferenceEvery == 0, problems) ? 1 : 0;
    return checker.CheckMovesOf(bytes, mirrorIndex, mirror, true, problems) ? 1 : 0;
}

}  // namespace

bool TableCheck::SizeRight() const { return Size == PositionCount; }

bool TableCheck::Sound() const {
    return !Stopped && SizeRight() && BadBytes == 0 && GoalIsZero && Zeros == 1 && MoveProblems == 0;
}

namespace {

// The bytes, then the moves of the selected positions on the workers.
TableCheck CheckSelection(const uint8_t* bytes, const Selection& selection, const TableCheckOptions& options) {
    TableCheck check;
    check.Size = PositionCount;
    ProblemList byteProblems;
    CheckBytes(bytes, check, byteProblems);

    std::atomic<int64_t> nextChunk{0};
    std::atomic<int64_t> chunksDone{0};
    std::atomic<int64_t> moveProblems{0};
    ProblemList problems;
    const auto stopped = [&] { return options.Stop && options.Stop->load(std::memory_order_relaxed); };
    const SuccessorFinder finder = BestSuccessorFinders().All;
    WorkerTeam team(options.Threads);
    team.Run(
        [&](int32_t) {
            PositionChecker checker(finder);
            for (int64_t chunk = nextChunk++; chunk < selection.ChunkCount() && !team.Failing() && !stopped();
                 chunk = nextChunk++) {
                int64_t found = 0;
                selection.ForEachInChunk(chunk, [&](int32_t index, Board mask) {
                    found += CheckPosition(bytes, index, mask, !selection.All(), checker, problems);
                });
                moveProblems += found;
                ++chunksDone;
            }
        },
        [&] {
            if (options.Progress)
                options.Progress(static_cast<double>(chunksDone) / static_cast<double>(selection.ChunkCount()));
        });

    check.Stopped = chunksDone < selection.ChunkCount();
    check.PositionsChecked = check.Stopped ? 0 : selection.Count();
    check.MoveProblems = moveProblems;
    check.Problems = byteProblems.Take();
    for (std::string& text : problems.Take())
        if (check.Problems.size() < ProblemsKept) check.Problems.push_back(std::move(text));
    return check;
}

}  // namespace

TableCheck CheckTable(const uint8_t* bytes, int64_t size, const TableCheckOptions& options) {
    if (size != PositionCount) {
        TableCheck check;
        check.Size = size;
        return check;
    }
    return CheckSelection(bytes, Selection(options), options);
}

TableCheck CheckReferenceSample(const uint8_t* bytes, const TableCheckOptions& options) {
    return CheckSelection(bytes, Selection::EveryNth(ReferenceEvery), options);
}

}  // namespace staircase
