// How long the window's start waits for the table: creating the packed store
// and loading a complete data file into it (file in the page cache, as on
// every start after the first).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "table/block_kernels.h"
#include "table/block_reader.h"
#include "table/data_file.h"
#include "table/distance_store.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;

// A complete data file with varied distances, written once for all runs.
class TableFile {
public:
    TableFile() {
        TBuf buffer;
        // Distances 1 to 16 and 0 at the house position alone, which the
        // load's checks accept.
        for (int32_t index = 0; index < PositionCount; ++index)
            buffer[index] = static_cast<uint8_t>(1 + ((index * 2'654'435'761u) >> 28));
        buffer[GoalIndex] = 0;
        SaveDatabase(buffer, Path());
    }
    fs::path Path() const { return DataFilePath(folder_.Path()); }

private:
    const testing::ScratchFolder folder_{"staircase-bench"};
};

const TableFile& Table() {
    static const TableFile table;
    return table;
}

void BM_CreateStore(benchmark::State& state) {
    for (auto _ : state) {
        THuf store;
        benchmark::DoNotOptimize(store.Data());
    }
}
BENCHMARK(BM_CreateStore)->Unit(benchmark::kMillisecond);

void BM_CreateStoreAndLoad(benchmark::State& state) {
    const fs::path path = Table().Path();
    for (auto _ : state) {
        THuf store;
        LoadDatabase(store, path);
        benchmark::DoNotOptimize(store.Data());
    }
}
BENCHMARK(BM_CreateStoreAndLoad)->Unit(benchmark::kMillisecond);

// The two loops of the load over one block in the cache, with each kernel
// set: the byte range of the damage check and the packing.
void PackAndRange(benchmark::State& state, const BlockKernels& kernels) {
    if (!kernels.Pack) {
        state.SkipWithError("this processor has no vector kernels");
        return;
    }
    std::vector<uint8_t> block(TableBlockSize);
    for (size_t k = 0; k < block.size(); ++k) block[k] = static_cast<uint8_t>(1 + k * 7 % 16);
    std::vector<uint8_t> packed(block.size() / 8 * 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernels.Range(block.data(), block.size()));
        kernels.Pack(block.data(), static_cast<int64_t>(block.size() / 8), packed.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
}
BENCHMARK_CAPTURE(PackAndRange, portable, PortableBlockKernels());
BENCHMARK_CAPTURE(PackAndRange, vector, VectorBlockKernels());

void BM_GetDistance(benchmark::State& state) {
    THuf store;
    LoadDatabase(store, Table().Path());
    uint32_t index = 12345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetDistance(static_cast<int32_t>(index % PositionCount)));
        index = index * 1'664'525u + 1'013'904'223u;
    }
}
BENCHMARK(BM_GetDistance);

}  // namespace
}  // namespace staircase

BENCHMARK_MAIN();
