// build --variant: a variant's table built into the data folder, after a look
// at what it costs (memory, room on disk) and with the folder's build lock.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "analysis/variant_analysis.h"
#include "cli/command_io.h"
#include "cli/variant_answers.h"
#include "cli/variant_commands.h"
#include "search/variant_build.h"
#include "table/build_lock.h"
#include "table/folder_room.h"

namespace staircase::cli {

namespace {

// Set by the signal handler and handed to the build through options.Stop; it is global because the
// handler receives nothing but the signal number.
std::atomic<bool> stopRequested{false};
extern "C" void RequestVariantStop(int) { stopRequested.store(true); }

// Rounds up to whole decimal megabytes, so a need is not understated: 1,000,001 bytes show as 2
// MB.
std::string Megabytes(int64_t bytes) { return std::to_string((bytes + 999'999) / 1'000'000) + " MB"; }

// "40 s", "12 min", "3.5 h".
std::string Duration(double seconds) {
    char text[32];
    // The units change at 90 seconds and at 90 minutes: 89 gives "89 s", 600 gives "10 min" and
    // 5400 gives "1.5 h". Less than a second shows as 1 s.
    if (seconds < 90)
        std::snprintf(text, sizeof text, "%.0f s", std::max(1.0, seconds));
    else if (seconds < 5400)
        std::snprintf(text, sizeof text, "%.0f min", seconds / 60);
    else
        std::snprintf(text, sizeof text, "%.1f h", seconds / 3600);
    return text;
}

// MemAvailable of /proc/meminfo, or -1 where it cannot be read.
int64_t AvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    int64_t kilobytes = 0;
    std::string unit;
    // Reads a name, a number and a unit at a time; the first group that does not fit this pattern
    // ends the loop, and -1 follows.
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") return kilobytes * 1024;
    return -1;
}

// Ctrl-C, termination and hang-up stop the build, which then leaves nothing.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers are installed, so a stop from an earlier build is forgotten
        // but a signal they catch is not.
        stopRequested.store(false);
        struct sigaction stop {};
        stop.sa_handler = RequestVariantStop;
        ::sigemptyset(&stop.sa_mask);
        for (size_t k = 0; k < std::size(Signals); ++k) ::sigaction(Signals[k], &stop, &previous_[k]);
    }
    // Puts back the actions saved by the constructor; copying is deleted because a copy would put
    // them back a second time.
    ~StopSignals() {
        for (size_t k = 0; k < std::size(Signals); ++k) ::sigaction(Signals[k], &previous_[k], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
    // Holds one saved action per entry of Signals; the two sizes must change together, as the
    // loops run over Signals and index this array.
    struct sigaction previous_[3] {};
};

}  // namespace

// Refuses first and builds last: the options, an existing table, memory and disk room are checked
// before the lock is taken. A refusal or a stop leaves by an exception, so the layer counts are
// written after a finished build only.
int RunVariantBuild(const CommandLine& line, const TVariant& variant) {
    line.ExpectNoOperands();
    const std::filesystem::path folder = line.DataDirectory();
    const auto threads = static_cast<int32_t>(line.Number("--threads", 1, 256, 0));
    const std::filesystem::path path = VariantTablePath(folder, variant);
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as holding no
    // table.
    if (!line.Has("--force") && std::filesystem::is_regular_file(path, error))
        throw UsageError("a table is already there: " + QuotePath(path) + " (use --force to build it again)");

    const VariantBuildCost cost = EstimateVariantBuild(variant, threads);
    const int64_t memory = AvailableMemory();
    // With memory unknown (-1) the check is skipped rather than the build refused.
    if (memory >= 0 && cost.MemoryBytes > memory)
        throw CommandFailure("the build of " + variant.Name() + " (" + std::to_string(variant.PlacementCount()) +
                             " placements, a table of " + Megabytes(cost.TableBytes) + ") needs about " +
                             Megabytes(cost.MemoryBytes) + " of memory, and " + Megabytes(memory) +
                             " are available here: it needs a machine with more memory (the cluster build, "
                             "staircase-mpi-build, builds the default puzzle only so far)");
    try {
        const FolderSpace space = SpaceOfFolder(folder);
        // Space that can be reclaimed counts as free.
        const uint64_t room = space.AvailableBytes + space.ReclaimableBytes;
        if (space.ReadOnly || !space.Writable)
            throw CommandFailure("cannot write the table into " + QuotePath(folder) +
                                 (space.ReadOnly ? " (read-only)" : " (no permission)"));
        if (room < static_cast<uint64_t>(cost.TableBytes + cost.WorkBytes))
            throw CommandFailure("not enough room in " + QuotePath(folder) + ": the build of " + variant.Name() +
                                 " needs up to " + Megabytes(cost.TableBytes + cost.WorkBytes) +
                                 " (the table and its work files), " + Megabytes(static_cast<int64_t>(room)) + " are free");
    } catch (const DataFileError& failure) {
        throw CommandFailure(failure.what());
    }
    std::cerr << "staircase-cli: build: " << variant.Name() << ", " << variant.PlacementCount()
              << " placements: a table of " << Megabytes(cost.TableBytes) << ", about " << Megabytes(cost.MemoryBytes)
              << " of memory and up to " << Megabytes(cost.WorkBytes) << " of work files; about "
              << Duration(EstimateVariantBuildSeconds(variant, threads)) << " here\n";

    // The progress line redraws itself with a carriage return and an erase sequence, which would
    // clutter a log file.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto started = std::chrono::steady_clock::now();
    // Declared outside the try, so the handlers stay in place until the function returns, past the
    // release of the lock.
    const StopSignals signals;
    VariantBuildResult result;
    try {
        const BuildLock lock(folder);
        VariantBuildOptions options;
        options.Threads = threads;
        options.Stop = &stopRequested;
        options.Layer = [&](const VariantLayerReport& report) {
            if (!terminal) return;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cerr << "\r\033[Kdistance " << report.Distance << ": " << report.Positions << " positions ("
                      << static_cast<int64_t>(seconds) << " s)" << std::flush;
        };
        result = BuildVariantTable(variant, path, options);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, from which std::bad_alloc
        // derives.
        throw CommandFailure("not enough memory for the build of " + variant.Name());
    } catch (const std::exception& failure) {
        if (terminal) std::cerr << "\r\033[K";
        throw CommandFailure(failure.what());
    }
    if (terminal) std::cerr << "\r\033[K" << std::flush;
    if (result.Stopped) throw CommandFailure("stopped; no table written");
    // Brought into the form stats uses, so both commands share the printers, which do not read the
    // empty third member.
    const VariantLayers layers{result.LayerCounts, result.Unreachable, {}};
    Write(line.Has("--json") ? VariantLayerJson(variant, layers, path) : VariantLayerText(layers));
    return 0;
}

}  // namespace staircase::cli
