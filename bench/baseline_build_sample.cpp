// The baseline build: the straightforward one-thread build over a byte array,
// one pass per distance, timed on a fixed sample of expansions and
// extrapolated to a whole build. For each position it expands, it restores the
// position from its index, generates the steps and the jump chains into the
// move list, ranks every entry and tests (and when new, sets) the entry's byte
// in the one-byte-per-index array. A whole build makes exactly one such
// expansion per position, 254,186,856 in all, plus one scan of the whole array
// per pass. Both are timed here on a sample and scaled up. The times are
// processor time of the one thread, which is what the loop would take on an
// otherwise idle core.
//
// Usage: baseline_build_sample [expansions] [passes]
//   expansions: how many evenly spread positions to expand (default 400,000)
//   passes: the passes of a whole build (default 17: greatest distance 16 + 1)
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "table/distance_store.h"
#include "model/position_index.h"
#include "moves/move_generator.h"

using namespace staircase;

namespace {

// The processor time of this thread: on a busy machine the wall time of a
// single-threaded loop also counts the time others had the core.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps the compiler from moving work across the clock readings.
template <class T>
void Keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t sample = argc > 1 ? std::atoll(argv[1]) : 400'000;
    const int32_t passes = argc > 2 ? std::atoi(argv[2]) : 17;
    if (sample < 1 || sample > PositionCount || passes < 1) {
        std::fprintf(stderr, "usage: baseline_build_sample [expansions] [passes]\n");
        return 2;
    }

    // The array as the baseline build has it: every byte NotReached at first.
    auto distances = std::make_unique<TBuf>();
    std::memset(distances->Data(), NotReached, PositionCount);

    // One pass's scan of the whole array, looking for the layer's bytes.
    const double scanStart = CpuSeconds();
    int64_t found = 0;
    for (int32_t i = 0; i < PositionCount; ++i) found += (*distances)[i] == 5;
    Keep(found);
    const double scanSeconds = CpuSeconds() - scanStart;

    // The expansions: positions spread evenly over the index range, each
    // expanded as pass 1 would (every successor's byte is above the layer the
    // first time it is met, so the sample also sets bytes, as the build does).
    TPosition current;
    MoveList moves;
    int64_t entries = 0;
    const int32_t layer = 1;
    const double start = CpuSeconds();
    for (int64_t n = 0; n < sample; ++n) {
        const auto index = static_cast<int32_t>(n * PositionCount / sample);
        IndexToPosition(index, current);
        moves.clear();
        GenerateSteps(current, moves);
        GenerateJumps(current, moves);
        for (const TPosition& entry : moves) {
            const int32_t successor = PositionToIndex(entry);
            if ((*distances)[successor] > layer) (*distances)[successor] = layer;
        }
        entries += moves.size();
    }
    Keep(entries);
    const double expandSeconds = CpuSeconds() - start;

    const double perExpansion = expandSeconds / static_cast<double>(sample);
    const double whole = perExpansion * PositionCount + scanSeconds * passes;
    std::printf("baseline build: %lld expansions (%lld move-list entries) in %.3f s of processor time: %.0f ns per expansion\n",
                static_cast<long long>(sample), static_cast<long long>(entries), expandSeconds, perExpansion * 1e9);
    std::printf("baseline build: one scan of the array %.3f s, %d passes\n", scanSeconds, passes);
    std::printf("baseline build extrapolated to the whole build: %.1f s (%.1f min)\n", whole, whole / 60);
    return 0;
}
