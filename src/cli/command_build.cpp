// build [--data DIR] [--threads N] [--force] [--json]
//
// Builds the distance table into DIR (default: the current directory) with N
// worker threads (default: one per core). An existing table is replaced only
// with --force. On a terminal, standard error shows a progress bar with the
// layer, the percentage of positions reached, the rate and the time left.
// Standard output gets the positions at each distance, as stats prints them.
//
// Exit status: 0 built; 1 the build failed, was stopped (Ctrl-C, SIGTERM or
// SIGHUP, during the save too) or could not start (another build running in
// DIR, a folder that is read-only, without write permission, room or free
// inodes, a file size limit below the table's size, a directory or a link
// to something that is not a table at the table's name, a table that
// appeared in DIR during the build without --force, which is kept); nothing
// of the build is left in DIR then; 2 bad arguments, no such directory, or a
// table already there without --force.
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

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/variant_commands.h"
#include "cli/commands.h"
#include "cli/layer_report.h"
#include "search/build.h"
#include "table/data_file.h"
#include "table/table_name.h"

namespace staircase::cli {

namespace {

namespace fs = std::filesystem;

constexpr int32_t MaxThreads = 256;

constexpr auto BuildDataHelp =
    JoinedText("the folder to write the distance table ", DataFileName, " into\n(default: the current folder)");

constexpr OptionSpec BuildOptionSpecs[] = {
    {"--data", "DIR", TextOf(BuildDataHelp)},
    {"--threads", "N", "worker threads, 1 to 256 (default: one per core)"},
    {"--force", "", "build again when a table is already there"},
    JsonObjectOption,
    VariantOption,
};

constexpr CommandSpec BuildSpec{
    "build", "", "build the distance table and print its positions per distance",
    "Builds the distance table of all 254,186,856 positions into DIR (about 350 MB\n"
    "of memory, seconds to a minute on all cores) and prints, as stats does, for\n"
    "each distance from 0 to the greatest how many positions have it, with a bar,\n"
    "then the total. On a terminal, standard error shows a progress bar. Ctrl-C\n"
    "stops it and leaves no table. An existing table is replaced only with --force.\n"
    "JSON: {\"table\":PATH,\"layers\":[{\"distance\":0,\"positions\":1},...],\n"
    "\"greatest_distance\":16,\"total\":254186856}\n",
    BuildOptionSpecs,
    "  staircase-cli build --data .\n"};

struct BuildLine {
    fs::path dataDir = ".";
    int32_t threads = 0;
    bool force = false;
    bool json = false;
};

int Reject(const std::string& message) { return ReportError("build", message, 2); }

BuildLine ReadBuildLine(const CommandLine& line) {
    line.ExpectNoOperands();
    BuildLine build;
    build.dataDir = line.DataDirectory();
    build.threads = static_cast<int32_t>(line.Number("--threads", 1, MaxThreads, 0));
    build.force = line.Has("--force");
    build.json = line.Has("--json");
    return build;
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

    void LayerFinished(int32_t /*layer*/, int64_t count) override { passCounts_.push_back(count); }

    // Clears the bar's line before anything else is written.
    void Finish() {
        if (drawn_) std::cerr << "\r\033[K" << std::flush;
    }

    // The positions per distance, as stats prints them from the table.
    void PrintStatistics(bool json, const fs::path& table) const {
        const LayerSizes sizes = SizesFromPasses(passCounts_);
        Write(json ? LayerReportJson(sizes, table) : LayerReportText(sizes));
    }

private:
    bool bar_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_;
    std::vector<int64_t> passCounts_;
};

// Ctrl-C, termination and hang-up stop the build cleanly, so that no partial
// or temporary file stays behind.
std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested.store(true); }

// Builds with the options read; the status of the whole command.
int BuildTable(const BuildLine& line) {
    std::error_code error;
    if (!fs::is_directory(line.dataDir, error))
        return Reject("no such directory: " + QuotePath(line.dataDir));
    // A table (or a link to one) is bad input without --force; anything else
    // at the table's name, and the folder's problems, the build itself
    // refuses before it searches.
    const fs::path table = DataFilePath(line.dataDir);
    if (!line.force && LookAtTableName(table).Kind == NameKind::RegularFile)
        return Reject("a table is already there: " + QuotePath(table) + " (use --force to build it again)");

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
    options.DataDir = line.dataDir;
    options.Threads = line.threads;
    options.Stop = &stopRequested;
    options.ReplaceExisting = line.force;

    int status = 0;
    try {
        BuildDatabase(display, options);
        display.Finish();
        display.PrintStatistics(line.json, DataFilePath(line.dataDir));
    } catch (const BuildStopped&) {
        display.Finish();
        std::cerr << "staircase-cli: build: stopped; no table written\n";
        status = 1;
    } catch (const std::bad_alloc&) {
        display.Finish();
        std::cerr << "staircase-cli: build: not enough memory for the table\n";
        status = 1;
    } catch (const TableNameTaken& taken) {
        ReportError("build", std::string(taken.what()) + (taken.Replaceable ? " (use --force to replace it)" : ""), 1);
        status = 1;
    } catch (const std::exception& failure) {
        display.Finish();
        ReportError("build", failure.what(), 1);
        status = 1;
    }
    ::sigaction(SIGINT, &previousInterrupt, nullptr);
    ::sigaction(SIGTERM, &previousTerminate, nullptr);
    ::sigaction(SIGHUP, &previousHangUp, nullptr);
    return status;
}

}  // namespace

const CommandSpec& BuildCommand() { return BuildSpec; }

int RunBuild(const Arguments& args) {
    return RunCommand(BuildSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantBuild(line, *variant);
        return BuildTable(ReadBuildLine(line));
    });
}

}  // namespace staircase::cli
