// Where the time of analysing many positions goes: the stages of the shared
// analysis core one after another on the same positions, each in processor
// nanoseconds per position, and the table's look-ups alone.
//
//   analysis_stages DATA_DIR [COUNT] [DISTANCE]
//
// COUNT positions (default 100000) are drawn at DISTANCE (default 10) from
// the table in DATA_DIR with a fixed seed.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/random_draw.h"
#include "analysis/solution.h"
#include "model/position_index.h"
#include "moves/move_paths.h"
#include "table/data_file.h"

namespace {

using namespace staircase;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Runs `stage` once per position and prints its processor time per position.
template <class Stage>
void Time(const char* name, const std::vector<TPosition>& positions, Stage&& stage) {
    const double start = ProcessorSeconds();
    for (const TPosition& position : positions) stage(position);
    const double seconds = ProcessorSeconds() - start;
    std::printf("  %-44s %7.0f ns\n", name, 1e9 * seconds / static_cast<double>(positions.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: analysis_stages DATA_DIR [COUNT] [DISTANCE]\n");
        return 2;
    }
    const int32_t count = argc > 2 ? std::stoi(argv[2]) : 100'000;
    const int32_t distance = argc > 3 ? std::stoi(argv[3]) : 10;
    auto table = std::make_unique<THuf>();
    if (!LoadDatabase(*table, DataFilePath(argv[1]))) {
        std::fprintf(stderr, "analysis_stages: no table in %s\n", argv[1]);
        return 1;
    }
    std::mt19937_64 random(21);
    std::vector<TPosition> positions;
    for (int32_t index : DrawAtDistance(*table, distance, count, random)) {
        positions.emplace_back();
        IndexToPosition(index, positions.back());
    }

    const auto analysis = std::make_unique<MoveAnalysis>();
    std::vector<MovePath> paths(MaxSuccessors);
    int64_t moves = 0;
    int64_t kept = 0;  // read, so that no stage is optimised away
    std::printf("%d positions at distance %d, processor time per position:\n", count, distance);
    Time("moves listed (ListMovePaths)", positions,
         [&](const TPosition& position) { moves += ListMovePaths(position, paths.data()); });
    Time("+ successor indices (StartMoveAnalysis, no table)", positions,
         [&](const TPosition& position) { StartMoveAnalysis(position, nullptr, *analysis); });
    Time("+ look-ups asked for (StartMoveAnalysis)", positions,
         [&](const TPosition& position) { StartMoveAnalysis(position, table.get(), *analysis); });
    Time("+ rows sorted, bests, no table (AnalyseMoves)", positions, [&](const TPosition& position) {
        AnalyseMoves(position, nullptr, *analysis);
        kept += analysis->Count;
    });
    Time("+ look-ups read: the whole analysis", positions, [&](const TPosition& position) {
        AnalyseMoves(position, table.get(), *analysis);
        kept += analysis->Rows[0].Total;
    });

    // The look-ups alone, asked for and read as the analysis does, for the
    // memory system's share.
    std::vector<std::vector<int32_t>> indices;
    for (const TPosition& position : positions) {
        StartMoveAnalysis(position, nullptr, *analysis);
        indices.emplace_back(analysis->Indices.begin(), analysis->Indices.begin() + analysis->Count);
    }
    const double start = ProcessorSeconds();
    for (const std::vector<int32_t>& each : indices) {
        for (int32_t index : each) table->Prefetch(index);
        for (int32_t index : each) kept += table->GetDistance(index);
    }
    const double seconds = ProcessorSeconds() - start;
    std::printf("  %-44s %7.0f ns (%.1f ns a look-up)\n", "the look-ups alone", 1e9 * seconds / count,
                1e9 * seconds / static_cast<double>(moves));

    std::vector<SolutionMove> solution;
    Time("solve (SolvePosition)", positions, [&](const TPosition& position) {
        SolvePosition(position, *table, solution);
        kept += static_cast<int64_t>(solution.size());
    });
    std::printf("%.1f moves a position (%lld)\n", static_cast<double>(moves) / count, static_cast<long long>(kept));
    return 0;
}
