// Runs the build's search pass by pass and prints, for each pass, the kind it
// ran as, the positions it reached, its wall time and the processor time of
// all its threads: where a full build spends its time. On a machine shared
// with others the processor time is the steadier figure.
//
//   build_passes [THREADS] [SWITCH] [portable]
//
// SWITCH, when given and not 0, forces every pass from that layer on to run
// bottom-up and every pass before it top-down. `portable` runs the search with
// the portable successor finders instead of the best ones for the processor.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "table/distance_store.h"
#include "search/layered_search.h"

namespace {

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace staircase;
    int32_t numbers[2] = {0, 0};
    int32_t numberCount = 0;
    SuccessorFinders finders = BestSuccessorFinders();
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "portable") == 0)
            finders = PortableSuccessorFinders();
        else if (numberCount < 2)
            numbers[numberCount++] = std::atoi(argv[k]);
    }
    const int32_t threads = numbers[0];
    const int32_t switchLayer = numbers[1];
    TBuf distances;
    const auto start = std::chrono::steady_clock::now();
    const double startProcessor = ProcessorSeconds();
    LayeredSearch search(distances, threads, nullptr, finders);
    std::printf("setup %.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (int32_t layer = 1;; ++layer) {
        PassKind kind = PassKind::Automatic;
        if (switchLayer > 0) kind = layer >= switchLayer ? PassKind::BottomUp : PassKind::TopDown;
        const auto passStart = std::chrono::steady_clock::now();
        const double passProcessor = ProcessorSeconds();
        const int64_t count = search.RunPass(layer, {}, kind);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - passStart).count();
        std::printf("layer %2d %-9s %11lld %8.3f s %8.3f s CPU\n", layer,
                    search.LastPassKind() == PassKind::TopDown ? "top-down" : "bottom-up",
                    static_cast<long long>(count), seconds, ProcessorSeconds() - passProcessor);
        if (count == 0) break;
    }
    std::printf("total %.3f s %8.3f s CPU\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                ProcessorSeconds() - startProcessor);
}
