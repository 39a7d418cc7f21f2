#include "database/build.h"

#include <chrono>
#include <memory>

#include "database/bitboard.h"
#include "database/data_file.h"
#include "database/layered_search.h"

namespace staircase {

namespace {

constexpr int32_t MoveColumnWidth = 68;
constexpr int32_t TotalColumnWidth = 18;

// The progress reports: one for each multiple of ProgressInterval that the
// number of reached positions has passed, in order, however far the workers
// got between two looks at their counter.
class ProgressReports {
public:
    ProgressReports(BuildDisplay& display, const LayeredSearch& search, const std::atomic<bool>* stop)
        : display_(display), search_(search), stop_(stop), separator_(UserDecimalSeparator()) {}

    // Once a stop is asked for, nothing more is reported: the build ends.
    void CatchUp(int32_t layer) {
        const int64_t reached = search_.ReachedCount();
        while ((reported_ + 1) * ProgressInterval <= reached && !(stop_ && stop_->load())) {
            ++reported_;
            const double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
            const auto reachedCount = static_cast<int32_t>(reported_ * ProgressInterval);
            display_.Progress(layer, reachedCount, elapsed);
            display_.SetCaption(ProgressCaption(layer, reachedCount, elapsed, separator_));
            display_.DrawBoard(PositionOfMask(search_.PositionBeingExpanded()));
            display_.ProcessMessages();
        }
    }

private:
    BuildDisplay& display_;
    const LayeredSearch& search_;
    const std::atomic<bool>* stop_;
    const std::string separator_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int64_t reported_ = 0;
};

}  // namespace

BuildResult BuildDatabase(BuildDisplay& display, const BuildOptions& options) {
    display.SetColumnWidth(0, MoveColumnWidth);
    display.SetColumnWidth(1, TotalColumnWidth);

    auto distances = std::make_unique<TBuf>();
    BuildResult result;
    {
        LayeredSearch search(*distances, options.Threads, options.Stop);
        ProgressReports reports(display, search, options.Stop);
        int64_t previousTotal = 0;
        for (int32_t layer = 1;; ++layer) {
            const int64_t reached = search.RunPass(layer, [&] { reports.CatchUp(layer); });
            reports.CatchUp(layer);

            // The first row counts the goal too: it shows the total so far.
            const int64_t total = search.ReachedCount();
            const int64_t rowCount = total - previousTotal;
            previousTotal = total;
            display.SetCell(1, layer - 1, std::to_string(layer));
            display.SetCell(0, layer - 1, std::to_string(rowCount));
            display.Update();
            result.LayerCounts.push_back(rowCount);

            if (reached == 0) {
                result.GreatestDistance = layer - 1;
                break;
            }
        }
        result.LastExpanded = PositionOfMask(search.LastOfDeepestLayer());
    }
    if (options.Stop && options.Stop->load()) throw BuildStopped();

    SaveDatabase(*distances, DataFilePath(options.DataDir));
    return result;
}

}  // namespace staircase
