#include "search/build.h"

#include <chrono>
#include <memory>

#include "model/bitboard.h"
#include "table/build_lock.h"
#include "table/data_file.h"
#include "table/folder_room.h"
#include "table/table_name.h"
#include "search/layered_search.h"

namespace staircase {

namespace {

// The progress reports: one for each multiple of ProgressInterval that the
// number of reached positions has passed, in order, however far the workers
// got between two looks at their counter.
class ProgressReports {
public:
    ProgressReports(BuildObserver& observer, const LayeredSearch& search, const std::atomic<bool>* stop)
        : observer_(observer), search_(search), stop_(stop) {}

    // Once a stop is asked for, nothing more is reported: the build ends.
    void CatchUp(int32_t layer) {
        const int64_t reached = search_.ReachedCount();
        while ((reported_ + 1) * ProgressInterval <= reached && !(stop_ && stop_->load())) {
            ++reported_;
            BuildProgress progress;
            progress.Layer = layer;
            progress.ReachedCount = static_cast<int32_t>(reported_ * ProgressInterval);
            progress.ElapsedSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
            progress.Expanding = PositionOfMask(search_.PositionBeingExpanded());
            observer_.Progress(progress);
        }
    }

private:
    BuildObserver& observer_;
    const LayeredSearch& search_;
    const std::atomic<bool>* stop_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int64_t reported_ = 0;
};

bool Stopping(const BuildOptions& options) { return options.Stop && options.Stop->load(); }

}  // namespace

BuildResult BuildDatabase(BuildObserver& observer, const BuildOptions& options) {
    // Before any work: nothing at the table's name that the save may not
    // replace, a folder that can take the table (looked at first, so that
    // each reason gets its own message rather than the lock file's error),
    // and one build per folder.
    CheckTableNameForBuild(DataFilePath(options.DataDir), options.ReplaceExisting);
    CheckRoomForTable(options.DataDir);
    const BuildLock lock(options.DataDir);
    auto distances = std::make_unique<TBuf>();
    const auto start = std::chrono::steady_clock::now();
    BuildResult result;
    {
        LayeredSearch search(*distances, options.Threads, options.Stop);
        ProgressReports reports(observer, search, options.Stop);
        int64_t previousTotal = 0;
        for (int32_t layer = 1;; ++layer) {
            observer.PassStarted(layer);
            const int64_t reached = search.RunPass(layer, [&] { reports.CatchUp(layer); });
            reports.CatchUp(layer);
            // A stop asked for during the pass's last reports ends the build
            // here: nothing more is reported.
            if (Stopping(options)) throw BuildStopped();

            // The first count takes in the goal too: it is the total so far.
            const int64_t total = search.ReachedCount();
            const int64_t count = total - previousTotal;
            previousTotal = total;
            result.LayerCounts.push_back(count);
            observer.LayerFinished(layer, count);

            if (reached == 0) {
                result.GreatestDistance = layer - 1;
                break;
            }
        }
        result.LastExpanded = PositionOfMask(search.LastOfDeepestLayer());
    }
    if (Stopping(options)) throw BuildStopped();

    if (!SaveDatabase(*distances, DataFilePath(options.DataDir), {options.Stop, options.ReplaceExisting}))
        throw BuildStopped();
    result.ElapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    observer.Done(result);
    return result;
}

}  // namespace staircase
