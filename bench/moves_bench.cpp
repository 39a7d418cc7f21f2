// One full generation, GenerateSteps then GenerateJumps, on typical positions:
// the house and positions with 48, 77 and the greatest number, 266, of
// successors. Items are successor entries.
#include <benchmark/benchmark.h>

#include "model/position_text.h"
#include "moves/move_generator.h"

namespace staircase {
namespace {

void BM_FullGeneration(benchmark::State& state, const char* squares) {
    const TPosition position = ParsePosition(squares);
    int64_t entries = 0;
    MoveList moves;
    for (auto _ : state) {
        moves.clear();
        GenerateSteps(position, moves);
        GenerateJumps(position, moves);
        entries += moves.size();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(entries);
}
BENCHMARK_CAPTURE(BM_FullGeneration, house_24, "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8");
BENCHMARK_CAPTURE(BM_FullGeneration, corner_48, "c3 d3 c4 d4 e4 d5 h7 f8 g8 h8");
BENCHMARK_CAPTURE(BM_FullGeneration, long_chain_77, "c3 d3 f3 c4 g4 d5 f5 c6 d7 f7");
BENCHMARK_CAPTURE(BM_FullGeneration, busiest_266, "d4 g4 d5 e5 f5 g5 d7 e7 f7 g7");

}  // namespace
}  // namespace staircase
