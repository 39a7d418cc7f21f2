// The breadth-first build of the distance table, outward from the house.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "model/position.h"
#include "search/build_stopped.h"

namespace staircase {

inline constexpr int32_t ProgressInterval = 131'072;

struct BuildOptions {
    std::filesystem::path DataDir;
    int32_t Threads = 0;                        // 0: all cores
    const std::atomic<bool>* Stop = nullptr;    // set to stop the build early
    bool ReplaceExisting = true;                // false: a table found at the save is kept (EEXIST)
};

struct BuildResult {
    // LayerCounts[L-1] is the count of the statistics row of pass L (the first
    // includes the goal; the last is 0).
    std::vector<int64_t> LayerCounts;
    int32_t GreatestDistance = 0;
    // The last position expanded: the greatest index at the greatest distance.
    TPosition LastExpanded{};
    // The whole build's time, the save included.
    double ElapsedSeconds = 0;
};

// A moment of a pass, reported each time the number of positions with a
// distance reaches a multiple of ProgressInterval.
struct BuildProgress {
    int32_t Layer = 0;           // the pass: it gives distance Layer
    int32_t ReachedCount = 0;    // positions with a distance, the goal included
    double ElapsedSeconds = 0;   // since the build began
    TPosition Expanding{};       // a position at distance Layer - 1 being expanded
};

// What the build tells whoever watches it; each front end turns the events
// into its own display (the window into its caption, board and grid, the
// command line into a progress bar and statistics). Nothing an observer does
// flows back into the build, except that an exception thrown from an event
// ends the build with that exception. Events come in order on the thread
// that runs BuildDatabase; every one does nothing unless overridden.
class BuildObserver {
public:
    virtual ~BuildObserver() = default;
    // Pass `layer` (1 for the first) is about to run.
    virtual void PassStarted(int32_t /*layer*/) {}
    // One report for each multiple of ProgressInterval reached, in order.
    virtual void Progress(const BuildProgress& /*progress*/) {}
    // Pass `layer` has ended; `count` is the number of positions it gave
    // distance `layer`, the goal added for the first pass (0 for the last).
    virtual void LayerFinished(int32_t /*layer*/, int64_t /*count*/) {}
    // The table is complete and its file written.
    virtual void Done(const BuildResult& /*result*/) {}
};

// Computes every position's distance to the house and writes the data file
// into options.DataDir, reporting to the observer as it goes. The reports are
// made on the calling thread while worker threads search; a report that
// throws ends the build with that exception. Before any work it checks what
// stands at the table's name (table_name.h; TableNameTaken), that the folder
// can take the table (folder_room.h; NoRoomForTable), and then takes the
// folder's build lock (build_lock.h; BuildAlreadyRunning when another build
// holds it). Raises BuildStopped when options.Stop is set, up to the
// moment the table is in place (a stop during the save is honoured too), the
// data file's errors (DataFileError) from the save, and std::bad_alloc when
// the table does not fit in memory; in every such case nothing is left in the
// data directory.
BuildResult BuildDatabase(BuildObserver& observer, const BuildOptions& options);

}  // namespace staircase
