// The position index in both directions, over a fixed spread of indices so
// that the walks of IndexToPosition cover short and long searches alike.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/position_index.h"

namespace staircase {
namespace {

std::vector<int32_t> SampleIndices() {
    std::mt19937 random(1);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    std::vector<int32_t> indices(4096);
    for (int32_t& index : indices) index = anyIndex(random);
    return indices;
}

void BM_PositionToIndex(benchmark::State& state) {
    std::vector<TPosition> positions;
    for (int32_t index : SampleIndices()) IndexToPosition(index, positions.emplace_back());
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PositionToIndex(positions[next]));
        next = (next + 1) % positions.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionToIndex);

void BM_IndexToPosition(benchmark::State& state) {
    const std::vector<int32_t> indices = SampleIndices();
    TPosition position;
    std::size_t next = 0;
    for (auto _ : state) {
        IndexToPosition(indices[next], position);
        benchmark::DoNotOptimize(position);
        next = (next + 1) % indices.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IndexToPosition);

}  // namespace
}  // namespace staircase
