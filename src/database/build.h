// The breadth-first build of the distance table, outward from the house.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/position.h"

namespace staircase {

inline constexpr int32_t ProgressInterval = 131'072;

// What the build shows while it runs. The window draws into itself; the
// command-line tool shows a progress bar. Nothing a display does flows back
// into the build. Calls come from the thread that runs BuildDatabase.
class BuildDisplay {
public:
    virtual ~BuildDisplay() = default;
    virtual void SetColumnWidth(int32_t column, int32_t width) = 0;
    virtual void SetCaption(const std::string& text) = 0;  // UTF-8
    virtual void DrawBoard(const TPosition& position) = 0;
    virtual void ProcessMessages() = 0;
    virtual void SetCell(int32_t column, int32_t row, const std::string& text) = 0;
    virtual void Update() = 0;

    // The numbers behind each progress caption, for a display that shows them
    // its own way (the command line draws a bar); called just before
    // SetCaption. The window has no use for it.
    virtual void Progress(int32_t /*layer*/, int32_t /*reachedCount*/, double /*elapsedSeconds*/) {}
};

struct BuildOptions {
    std::filesystem::path DataDir;
    int32_t Threads = 0;                        // 0: all cores
    const std::atomic<bool>* Stop = nullptr;    // set to stop the build early
};

struct BuildResult {
    // LayerCounts[L-1] is the count of the statistics row of pass L (the first
    // includes the goal; the last is 0).
    std::vector<int64_t> LayerCounts;
    int32_t GreatestDistance = 0;
    // The last position expanded: the greatest index at the greatest distance.
    TPosition LastExpanded{};
};

// Raised when BuildOptions::Stop is set; nothing is left on disk.
class BuildStopped : public std::runtime_error {
public:
    BuildStopped() : std::runtime_error("build stopped") {}
};

// Computes every position's distance to the house and writes the data file
// into options.DataDir, reporting to the display as it goes. The reports are
// made on the calling thread while worker threads search; a report that
// throws ends the build with that exception. Raises BuildStopped when
// options.Stop is set, the data file's errors (DataFileError) from the save,
// and std::bad_alloc when the table does not fit in memory; in every such case
// nothing is left in the data directory.
BuildResult BuildDatabase(BuildDisplay& display, const BuildOptions& options);

// The progress caption "Создание базы (L): P%   T", with the percentage's
// decimal separator given and the elapsed time as H:MM:SS (days not shown).
std::string ProgressCaption(int32_t layer, int32_t reachedCount, double elapsedSeconds,
                            const std::string& decimalSeparator);

// The decimal separator of the user's regional settings.
std::string UserDecimalSeparator();

}  // namespace staircase
