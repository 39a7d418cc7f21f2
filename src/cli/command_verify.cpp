// verify: checks that a distance table is sound, on every position or a
// random sample, reading the file itself rather than a store.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/variant_commands.h"
#include "cli/commands.h"
#include "cli/json_fields.h"
#include "table/data_file.h"
#include "analysis/table_check_file.h"
#include "table/table_bytes.h"
#include "table/table_file.h"
#include "model/position_index.h"

namespace staircase::cli {

namespace {

namespace fs = std::filesystem;

// 2^40, far more than there are positions. A sample of PositionCount or more is accepted, and both
// reports then describe it as a check of all positions.
constexpr int64_t MostSample = int64_t{1} << 40;

constexpr OptionSpec VerifyOptions[] = {
    DataOption,
    {"--sample", "N", "check the moves of N positions drawn at random instead of all of them"},
    {"--seed", "S", "the seed of that draw (default 1)"},
    JsonObjectOption,
    VariantOption,
};

// The 16 in this text is typed out, while CheckReport prints MaxTableDistance; the two have to be
// kept in step.
constexpr CommandSpec VerifySpec{
    "verify", "", "check that a distance table is sound",
    "Checks the table's size, that every byte is at most 16, that the goal and only\n"
    "the goal has distance 0, that every other position has a move one closer and\n"
    "none closer, and that a position and its mirror image in the c3-h8 diagonal\n"
    "have the same distance. Prints one line per check and the first problems;\n"
    "exit status 0 only for a sound table, 1 otherwise.\n"
    "JSON: {\"table\":PATH,\"size\":N,\"size_ok\":B,\"bad_bytes\":N,\"first_bad_offset\":N or null,\n"
    "\"zeros\":N,\"goal_is_zero\":B,\"positions_checked\":N,\"sample\":N or null,\"seed\":S,\n"
    "\"move_problems\":N,\"problems\":[...],\"sound\":B}\n",
    VerifyOptions,
    "  staircase-cli verify --data . --sample 1000000\n"};

std::string CheckReport(const fs::path& path, const TableCheck& check, const TableCheckOptions& options) {
    std::ostringstream text;
    auto verdict = [](bool ok) { return ok ? "ok" : "FAILED"; };
    text << "table: " << OneLine(path.string()) << '\n';
    text << "size: " << Counted(check.Size, "byte") << ", expected " << PositionCount << ": " << verdict(check.SizeRight())
         << '\n';
    // For a file of the wrong size the report goes straight from the size line to the verdict,
    // leaving out the counts.
    if (check.SizeRight()) {
        text << "bytes at most " << MaxTableDistance << ": ";
        if (check.BadBytes == 0)
            text << "ok\n";
        else
            text << Counted(check.BadBytes, "byte") << (check.BadBytes == 1 ? " is" : " are")
                 << " above " << MaxTableDistance << ", the first at offset " << check.FirstBadOffset
                 << " (" << check.FirstBadValue << "): FAILED\n";
        // Both conditions are needed: a single zero could belong to another position, and a goal
        // at 0 says nothing about further zeros elsewhere.
        text << "distance 0 at the goal (index " << GoalIndex << ") alone: " << Counted(check.Zeros, "position")
             << " with distance 0, goal " << (check.GoalIsZero ? "0" : "not 0") << ": "
             << verdict(check.GoalIsZero && check.Zeros == 1) << '\n';
        // Sample is 0 when --sample was not given. So 1000 prints "a random sample of 1000, seed
        // 1" with the default seed, while 0 or 300000000 prints "all".
        text << "moves: " << Counted(check.PositionsChecked, "position") << " checked ("
             << (options.Sample > 0 && options.Sample < PositionCount
                     ? "a random sample of " + std::to_string(options.Sample) + ", seed " +
                           std::to_string(options.Seed)
                     : std::string("all"))
             << "), " << check.MoveProblems
             << " with no move one closer, a move more than one closer or a mirror image at another distance: "
             << verdict(check.MoveProblems == 0) << '\n';
        for (const std::string& problem : check.Problems) text << "problem: " << problem << '\n';
    }
    text << (check.Sound() ? "sound\n" : "not sound\n");
    return text.str();
}

std::string CheckJson(const fs::path& path, const TableCheck& check, const TableCheckOptions& options) {
    // JSON text must be valid Unicode but a path can hold any bytes, so OneLine escapes those that
    // are not UTF-8. A very long path is also cut short here.
    Json answer{{"table", OneLine(path.string())}, {"size", check.Size}, {"size_ok", check.SizeRight()}};
    // With a wrong size the object has only table, size, size_ok and sound, so a reader has to
    // look at size_ok before expecting the other fields.
    if (check.SizeRight()) {
        answer["bad_bytes"] = check.BadBytes;
        // Null and not 0 when there is no bad byte, because 0 is itself a possible offset.
        answer["first_bad_offset"] = check.BadBytes ? Json(check.FirstBadOffset) : Json(nullptr);
        answer["zeros"] = check.Zeros;
        answer["goal_is_zero"] = check.GoalIsZero;
        answer["positions_checked"] = check.PositionsChecked;
        // Null also when the requested sample is as large as the whole table; the seed is written
        // either way.
        answer["sample"] = options.Sample > 0 && options.Sample < PositionCount ? Json(options.Sample) : Json(nullptr);
        answer["seed"] = options.Seed;
        answer["move_problems"] = check.MoveProblems;
        answer["problems"] = check.Problems;
    }
    answer["sound"] = check.Sound();
    return JsonLine(answer);
}

}  // namespace

const CommandSpec& VerifyCommand() { return VerifySpec; }

int RunVerify(const Arguments& args) {
    return RunCommand(VerifySpec, args, [](const CommandLine& line) {
        // A chosen variant is handed over completely, before operands or options are looked at
        // here; everything below deals with the default table.
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantVerify(line, *variant);
        line.ExpectNoOperands();
        TableCheckOptions options;
        // The fallback 0 lies outside the accepted range, so it can only mean that no sample was
        // asked for; a typed "--sample 0" is refused.
        options.Sample = line.Number("--sample", 1, MostSample, 0);
        // Number works with signed values, hence the limit INT64_MAX; with 0 as the least value
        // the cast cannot wrap.
        options.Seed = static_cast<uint64_t>(line.Number("--seed", 0, INT64_MAX, 1));
        // The file is opened as the load opens it; CheckTableFile reads and
        // checks it as the window's check does.
        const fs::path path = DataFilePath(line.DataDirectory());
        std::optional<TableFile> file;
        try {
            // Exceptions are turned into CommandFailure because RunCommand catches that and
            // UsageError alone. An empty result is a separate case, answered below with a hint to
            // build the table.
            file = TableFile::Open(path);
        } catch (const std::exception& failure) {
            throw CommandFailure(failure.what());
        }
        if (!file)
            throw CommandFailure("no distance table at " + QuotePath(path) +
                                 " (staircase-cli build --data DIR makes one)");

        // On a terminal the check shows how far it has come; it can take minutes.
        int shownPermille = -1;
        // When standard error goes to a file or pipe, Progress is not set, so no carriage returns
        // end up in a log.
        if (::isatty(STDERR_FILENO))
            options.Progress = [&](double fraction) {
                // Steps of a tenth of a percent: 0.4567 becomes 456 and is shown as 45.6%. Calls
                // that stay within the same step draw nothing, which keeps terminal output small.
                const int permille = static_cast<int>(fraction * 1000);
                if (permille == shownPermille) return;
                shownPermille = permille;
                std::fprintf(stderr, "\rverify: checking moves %5.1f%%", permille / 10.0);
            };
        auto clearProgress = [&] {
            // shownPermille is still -1 if nothing was drawn, and then nothing is wiped. The 40
            // blanks cover the longest progress line, which has 29 characters at 100.0%.
            if (shownPermille >= 0) std::fprintf(stderr, "\r%40s\r", "");
        };
        TableCheck check;
        try {
            check = CheckTableFile(*file, options);
        } catch (const std::bad_alloc&) {
            // bad_alloc derives from std::exception, so its handler has to come first to give its
            // own message. In both handlers the progress is wiped before the throw, since
            // RunCommand prints the error on the same terminal line.
            clearProgress();
            throw CommandFailure("not enough memory for the check");
        } catch (const std::exception& failure) {
            clearProgress();
            throw CommandFailure(failure.what());
        }
        clearProgress();
        Write(line.Has("--json") ? CheckJson(path, check, options) : CheckReport(path, check, options));
        // An unsound table is a result and not a CommandFailure: the full report goes out and the
        // status is 1, with no extra error line.
        return check.Sound() ? 0 : 1;
    });
}

}  // namespace staircase::cli
