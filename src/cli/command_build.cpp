// build [--data DIR] [--threads N] [--force]
//
// Builds the distance table into DIR (default: the current directory) with N
// worker threads (default: one per core). An existing table is replaced only
// with --force. On a terminal, standard error shows a progress bar with the
// layer, the percentage of positions reached, the rate and the time left.
// Standard output gets the layer statistics, one line per pass (the layer and
// the positions it reached, the goal counted in the first), then the greatest
// distance.
//
// Exit status: 0 built; 1 the build failed, was stopped (Ctrl-C, SIGTERM or
// SIGHUP, during the save too) or could not start (another build running in
// DIR, a folder without room or write permission, a table that appeared in
// DIR during the build without --force, which is kept); nothing of the build
// is left in DIR then; 2 bad arguments, no such directory, or a table already
// there without --force.
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "database/build.h"
#include "database/data_file.h"

namespace staircase::cli {

namespace {

namespace fs = std::filesystem;

constexpr int32_t MaxThreads = 256;

struct BuildLine {
    fs::path dataDir = ".";
    int32_t threads = 0;
    bool force = false;
};

int Reject(const std::string& message) {
    std::cerr << "staircase-cli: build: " << message << '\n';
    return 2;
}

std::optional<BuildLine> ReadBuildLine(const Arguments& args) {
    BuildLine line;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if ((arg == "--data" || arg == "--threads") && k + 1 >= args.size()) {
            Reject(arg + " needs a value");
            return std::nullopt;
        }
        if (arg == "--data") {
            line.dataDir = args[++k];
            if (line.dataDir.empty()) {
                Reject("--data needs a directory");
                return std::nullopt;
            }
        } else if (arg == "--threads") {
            const std::string& text = args[++k];
            int32_t threads = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || threads < 1 ||
                threads > MaxThreads) {
                Reject("--threads needs a whole number from 1 to " + std::to_string(MaxThreads) + ", not \"" +
                       text + "\"");
                return std::nullopt;
            }
            line.threads = threads;
        } else if (arg == "--force") {
            line.force = true;
        } else if (arg.rfind("--", 0) == 0) {
            Reject("unknown option " + arg);
            return std::nullopt;
        } else {
            Reject("unexpected argument \"" + arg + "\"");
            return std::nullopt;
        }
    }
    return line;
}

std::string Clock(double seconds) {
    const auto whole = static_cast<int64_t>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(whole / 3600),
                  static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
    return text;
}

// The command line's face of the build: a progress bar on standard error when
// that is a terminal, and the statistics of the layers, printed on standard
// output once the table is written.
class TerminalObserver : public BuildObserver {
public:
    explicit TerminalObserver(bool bar) : bar_(bar) {}

    void Progress(const BuildProgress& progress) override {
        if (!bar_) return;
        // A handful of redraws a second is plenty for the eye.
        const auto now = std::chrono::steady_clock::now();
        if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
        drawn_ = true;
        lastDraw_ = now;

        constexpr int32_t width = 30;
        const double share = static_cast<double>(progress.ReachedCount) / PositionCount;
        const auto filled = static_cast<int32_t>(share * width);
        const double rate = progress.ElapsedSeconds > 0 ? progress.ReachedCount / progress.ElapsedSeconds : 0;
        char line[160];
        std::snprintf(line, sizeof line, "\r[%s%s] layer %d  %6.2f%%  %.1f M positions/s  %s left ",
                      std::string(filled, '#').c_str(), std::string(width - filled, '.').c_str(), progress.Layer,
                      share * 100, rate / 1e6,
                      rate > 0 ? Clock((PositionCount - progress.ReachedCount) / rate).c_str() : "?");
        std::cerr << line << std::flush;
    }

    void LayerFinished(int32_t /*layer*/, int64_t count) override { layerCounts_.push_back(count); }

    void Done(const BuildResult& result) override { greatestDistance_ = result.GreatestDistance; }

    // Clears the bar's line before anything else is written.
    void Finish() {
        if (drawn_) std::cerr << "\r\033[K" << std::flush;
    }

    // One line per layer (the goal counted in the first), then the greatest
    // distance.
    void PrintStatistics() const {
        std::printf("%5s %11s\n", "layer", "positions");
        for (size_t row = 0; row < layerCounts_.size(); ++row)
            std::printf("%5zu %11lld\n", row + 1, static_cast<long long>(layerCounts_[row]));
        std::printf("greatest distance: %d\n", greatestDistance_);
        std::fflush(stdout);
    }

private:
    bool bar_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_;
    std::vector<int64_t> layerCounts_;
    int32_t greatestDistance_ = 0;
};

// Ctrl-C, termination and hang-up stop the build cleanly, so that no partial
// or temporary file stays behind.
std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested.store(true); }

}  // namespace

int RunBuild(const Arguments& args) {
    const std::optional<BuildLine> line = ReadBuildLine(args);
    if (!line) return 2;

    std::error_code error;
    if (!fs::is_directory(line->dataDir, error))
        return Reject("no such directory: " + line->dataDir.string());
    const fs::path table = DataFilePath(line->dataDir);
    if (!line->force && fs::exists(fs::symlink_status(table, error)))
        return Reject("a table is already there: " + table.string() + " (use --force to build it again)");
    if (::access(line->dataDir.c_str(), W_OK | X_OK) != 0) {
        std::cerr << "staircase-cli: build: cannot write into " << line->dataDir.string() << '\n';
        return 1;
    }

    stopRequested.store(false);
    struct sigaction stop {};
    stop.sa_handler = RequestStop;
    ::sigemptyset(&stop.sa_mask);
    struct sigaction previousInterrupt {}, previousTerminate {}, previousHangUp {};
    ::sigaction(SIGINT, &stop, &previousInterrupt);
    ::sigaction(SIGTERM, &stop, &previousTerminate);
    ::sigaction(SIGHUP, &stop, &previousHangUp);

    TerminalObserver display(::isatty(STDERR_FILENO) == 1);
    BuildOptions options;
    options.DataDir = line->dataDir;
    options.Threads = line->threads;
    options.Stop = &stopRequested;
    options.ReplaceExisting = line->force;

    int status = 0;
    try {
        BuildDatabase(display, options);
        display.Finish();
        display.PrintStatistics();
    } catch (const BuildStopped&) {
        display.Finish();
        std::cerr << "staircase-cli: build: stopped; no table written\n";
        status = 1;
    } catch (const std::bad_alloc&) {
        display.Finish();
        std::cerr << "staircase-cli: build: not enough memory for the table\n";
        status = 1;
    } catch (const std::exception& failure) {
        display.Finish();
        std::cerr << "staircase-cli: build: " << failure.what() << '\n';
        status = 1;
    }
    ::sigaction(SIGINT, &previousInterrupt, nullptr);
    ::sigaction(SIGTERM, &previousTerminate, nullptr);
    ::sigaction(SIGHUP, &previousHangUp, nullptr);
    return status;
}

}  // namespace staircase::cli
