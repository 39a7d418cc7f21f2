// The hot kernels of the build on a fixed run of consecutive positions: the
// successors as masks, the successors' indices derived from the position's own
// index (what the build uses), ranking a mask, and the move generator with
// PositionToIndex for comparison. Items are positions.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/bitboard.h"
#include "search/successor_batch.h"
#include "search/successor_index.h"
#include "model/position_index.h"
#include "moves/move_generator.h"

namespace staircase {
namespace {

constexpr int32_t FirstIndex = 100'000'000;
constexpr int32_t SampleSize = 1 << 16;

const std::vector<Board>& Sample() {
    static const std::vector<Board> masks = [] {
        std::vector<Board> result;
        IndexCursor cursor;
        for (int32_t k = 0; k < SampleSize; ++k) result.push_back(cursor.MaskAt(FirstIndex + k));
        return result;
    }();
    return masks;
}

void SuccessorMasks(benchmark::State& state) {
    uint64_t sum = 0;
    for (auto _ : state)
        for (Board mask : Sample()) ForEachSuccessor(mask, [&](Board successor) { sum += successor; });
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(SuccessorMasks);

void SuccessorIndices(benchmark::State& state) {
    int64_t sum = 0;
    for (auto _ : state) {
        int32_t index = FirstIndex;
        for (Board mask : Sample())
            VisitSuccessorIndicesUntil(mask, index++, [&](int32_t successor, int32_t, int32_t) {
                sum += successor;
                return false;
            });
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(SuccessorIndices);

void RankMask(benchmark::State& state) {
    int64_t sum = 0;
    for (auto _ : state)
        for (Board mask : Sample()) sum += IndexOfMask(mask);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(RankMask);

// The finders of the build's passes; argument 0 the portable ones, 1 the
// vector ones (skipped where the processor lacks them).
SuccessorFinders FindersOf(benchmark::State& state) {
    const SuccessorFinders finders = state.range(0) ? VectorSuccessorFinders() : PortableSuccessorFinders();
    if (!finders.All) state.SkipWithError("no vector finders on this processor");
    return finders;
}

void SuccessorBatches(benchmark::State& state) {
    const SuccessorFinders finders = FindersOf(state);
    if (!finders.All) return;
    SuccessorBatch batch;
    int64_t sum = 0;
    for (auto _ : state) {
        int32_t index = FirstIndex;
        for (Board mask : Sample()) {
            finders.All(mask, index++, batch);
            sum += batch.Indices[batch.Count - 1];
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(SuccessorBatches)->Arg(0)->Arg(1);

// A search that finds nothing (an empty bitmap) works out every successor:
// the worst case of a bottom-up pass.
void SuccessorSearchMiss(benchmark::State& state) {
    const SuccessorFinders finders = FindersOf(state);
    if (!finders.First) return;
    static const std::vector<uint64_t> empty((int64_t{PositionCount} + 63) / 64);
    Board sum = 0;
    for (auto _ : state) {
        int32_t index = FirstIndex;
        for (Board mask : Sample()) sum += finders.First(mask, index++, empty.data());
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(SuccessorSearchMiss)->Arg(0)->Arg(1);

// The successors of each position of the sample with those unmarked in a
// bitmap with every other word marked picked out, as a top-down pass makes
// them.
void UnmarkedSuccessors(benchmark::State& state) {
    const SuccessorFinders finders = FindersOf(state);
    if (!finders.AllUnmarked) return;
    static const std::vector<uint64_t> bits = [] {
        std::vector<uint64_t> words((int64_t{PositionCount} + 63) / 64);
        for (size_t w = 0; w < words.size(); w += 2) words[w] = ~uint64_t{0};
        return words;
    }();
    SuccessorBatch batch;
    uint16_t entries[SuccessorBatch::Capacity];
    int64_t sum = 0;
    for (auto _ : state) {
        int32_t index = FirstIndex;
        for (Board mask : Sample()) sum += finders.AllUnmarked(mask, index++, bits.data(), batch, entries);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(UnmarkedSuccessors)->Arg(0)->Arg(1);

void MirrorIndex(benchmark::State& state) {
    int64_t sum = 0;
    for (auto _ : state)
        for (Board mask : Sample()) sum += IndexOfMask(MirrorOfMask(mask));
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(MirrorIndex);

void MoveListAndPositionToIndex(benchmark::State& state) {
    int64_t sum = 0;
    MoveList moves;
    for (auto _ : state) {
        for (Board mask : Sample()) {
            const TPosition position = PositionOfMask(mask);
            moves.clear();
            GenerateSteps(position, moves);
            GenerateJumps(position, moves);
            for (const TPosition& successor : moves) sum += PositionToIndex(successor);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * SampleSize);
}
BENCHMARK(MoveListAndPositionToIndex);

}  // namespace
}  // namespace staircase
