// Runs the build's search pass by pass and prints, for each pass, the kind it
// ran as, the positions it reached and its wall time: where a full build spends
// its time.
//
//   build_passes [THREADS] [SWITCH]
//
// SWITCH, when given, forces every pass from that layer on to run bottom-up and
// every pass before it top-down.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "database/distance_store.h"
#include "database/layered_search.h"

int main(int argc, char** argv) {
    using namespace staircase;
    const int32_t threads = argc > 1 ? std::atoi(argv[1]) : 0;
    const int32_t switchLayer = argc > 2 ? std::atoi(argv[2]) : 0;
    TBuf distances;
    const auto start = std::chrono::steady_clock::now();
    LayeredSearch search(distances, threads, nullptr);
    std::printf("setup %.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    for (int32_t layer = 1;; ++layer) {
        PassKind kind = PassKind::Automatic;
        if (switchLayer > 0) kind = layer >= switchLayer ? PassKind::BottomUp : PassKind::TopDown;
        const auto passStart = std::chrono::steady_clock::now();
        const int64_t count = search.RunPass(layer, {}, kind);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - passStart).count();
        std::printf("layer %2d %-9s %11lld %8.3f s\n", layer,
                    search.LastPassKind() == PassKind::TopDown ? "top-down" : "bottom-up",
                    static_cast<long long>(count), seconds);
        if (count == 0) break;
    }
    std::printf("total %.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
