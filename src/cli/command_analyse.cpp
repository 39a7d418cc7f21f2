// The subcommands that read the distance table: analyse, solve and verify.
//
// analyse <squares> [--data DIR] [--json]
//   Line 1: the position's distance. Then one line per move, "c3d4 8", the
//   move text and the total (distance after the move plus one), in the
//   window's order (the exchange sort, best first). Last, one line "pieces:"
//   followed by " square=best" for each piece that has a move, in ascending
//   cell order, e.g. "pieces: c3=9 d4=8".
//   With --json, one JSON object on one line:
//     {"distance":7,"moves":[{"move":"c3d4","total":8},...],
//      "pieces":{"c3":9,"d4":8}}
//   with the same values and orders ("pieces" keys in ascending cell order).
// solve <squares> [--data DIR]
//   One line per move of an optimal sequence into the house: the squares the
//   piece leaves and lands on joined by "-" (a step "c3-d4", a jump chain with
//   every landing square "c3-e3-e5"), a space, the distance left after it. For
//   the house itself nothing is printed.
// verify [--data DIR] [--sample N] [--seed S]
//   Checks the table's size, that every byte is below 32, that the goal and
//   only the goal has distance 0, that every other position has a move one
//   closer and none closer, and that a position and its mirror image in the
//   c3-h8 diagonal have the same distance (on every position, or on N
//   positions drawn with seed S, default 1). Prints what it checked and the first problems;
//   exit status 0 only for a sound table.
//
// DIR defaults to the current directory. Bad input: status 2 before anything
// is read. A missing or damaged table: status 1.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "cli/commands.h"
#include "model/position_text.h"
#include "database/analysis.h"
#include "database/data_file.h"
#include "database/solution.h"
#include "database/table_check.h"
#include "database/table_file.h"
#include "model/position_index.h"

namespace staircase::cli {
namespace {

namespace fs = std::filesystem;

struct CommandLine {
    std::string squares;  // the words that are not options, joined by blanks
    fs::path dataDir = ".";
    bool json = false;
    int64_t sample = 0;
    uint64_t seed = 1;
};

// Which options a subcommand takes besides --data.
struct Accepted {
    bool json = false;
    bool sampling = false;
};

int Reject(const std::string& command, const std::string& message) {
    std::cerr << "staircase-cli: " << command << ": " << message << '\n';
    return 2;
}

std::optional<uint64_t> ParseNumber(const std::string& text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the options and the squares; on bad input prints the message and
// returns nullopt with status 2 set.
std::optional<CommandLine> ReadCommandLine(const std::string& command, const Arguments& args, Accepted accepted,
                                           int& status) {
    CommandLine line;
    status = 2;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        const bool takesValue = arg == "--data" || (accepted.sampling && (arg == "--sample" || arg == "--seed"));
        if (takesValue && k + 1 >= args.size()) {
            Reject(command, arg + " needs a value");
            return std::nullopt;
        }
        if (arg == "--data") {
            line.dataDir = args[++k];
        } else if (arg == "--json" && accepted.json) {
            line.json = true;
        } else if (takesValue) {
            const std::optional<uint64_t> number = ParseNumber(args[++k]);
            if (!number || (arg == "--sample" && (*number == 0 || *number > uint64_t{1} << 40))) {
                Reject(command, arg + " needs a whole number" + (arg == "--sample" ? " from 1 on" : "") +
                                    ", not \"" + args[k] + "\"");
                return std::nullopt;
            }
            if (arg == "--sample")
                line.sample = static_cast<int64_t>(*number);
            else
                line.seed = *number;
        } else if (arg.rfind("--", 0) == 0) {
            Reject(command, "unknown option " + arg);
            return std::nullopt;
        } else {
            line.squares += arg + ' ';
        }
    }
    status = 0;
    return line;
}

// The ten squares of analyse and solve; prints the parser's message otherwise.
std::optional<TPosition> ReadPosition(const std::string& command, const CommandLine& line) {
    if (line.squares.find_first_not_of(' ') == std::string::npos) {
        Reject(command, "missing argument: the ten squares of a position");
        return std::nullopt;
    }
    try {
        return ParsePosition(line.squares);
    } catch (const InputError& error) {
        Reject(command, error.what());
        return std::nullopt;
    }
}

int TableFailure(const std::string& command, const std::string& message) {
    std::cerr << "staircase-cli: " << command << ": " << message << '\n';
    return 1;
}

std::string MissingTable(const fs::path& path) {
    return "no distance table at '" + path.string() + "' (staircase-cli build --data DIR makes one)";
}

// Loads the table into a new store; on failure prints why and returns null.
std::unique_ptr<THuf> LoadTable(const std::string& command, const fs::path& dataDir) {
    const fs::path path = DataFilePath(dataDir);
    std::error_code error;
    if (!fs::exists(path, error) && !error) {
        TableFailure(command, MissingTable(path));
        return nullptr;
    }
    try {
        auto store = std::make_unique<THuf>();
        LoadDatabase(*store, path);
        return store;
    } catch (const std::bad_alloc&) {
        TableFailure(command, "not enough memory for the distance table");
    } catch (const std::exception& failure) {
        TableFailure(command, failure.what());
    }
    return nullptr;
}

// Writes the whole text; a failed write (a closed pipe, a full disk) is status 1.
int Print(const std::string& command, const std::string& text) {
    std::cout << text << std::flush;
    if (!std::cout) return TableFailure(command, "cannot write the output");
    return 0;
}

std::string AnalysisText(const Analysis& analysis, const TPosition& position) {
    std::string text = std::to_string(analysis.Distance) + '\n';
    for (const AnalysisRow& row : analysis.Rows) text += row.Move + ' ' + std::to_string(row.Total) + '\n';
    text += "pieces:";
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (position[cell] == Piece && analysis.PieceBest[cell] != NoBest)
            text += ' ' + std::string(SquareNames[cell]) + '=' + std::to_string(analysis.PieceBest[cell]);
    return text + '\n';
}

// The move texts are square names or "??", so nothing in them needs escaping.
std::string AnalysisJson(const Analysis& analysis, const TPosition& position) {
    std::string text = "{\"distance\":" + std::to_string(analysis.Distance) + ",\"moves\":[";
    for (size_t k = 0; k < analysis.Rows.size(); ++k)
        text += std::string(k ? "," : "") + "{\"move\":\"" + analysis.Rows[k].Move +
                "\",\"total\":" + std::to_string(analysis.Rows[k].Total) + "}";
    text += "],\"pieces\":{";
    bool first = true;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece || analysis.PieceBest[cell] == NoBest) continue;
        text += std::string(first ? "" : ",") + "\"" + std::string(SquareNames[cell]) +
                "\":" + std::to_string(analysis.PieceBest[cell]);
        first = false;
    }
    return text + "}}\n";
}

std::string CheckReport(const fs::path& path, const TableCheck& check, const CommandLine& line) {
    std::ostringstream text;
    auto verdict = [](bool ok) { return ok ? "ok" : "FAILED"; };
    text << "table: " << path.string() << '\n';
    text << "size: " << check.Size << " bytes, expected " << PositionCount << ": " << verdict(check.SizeRight())
         << '\n';
    if (check.SizeRight()) {
        text << "bytes below 32: ";
        if (check.BadBytes == 0)
            text << "ok\n";
        else
            text << check.BadBytes << " bytes are 32 or more, the first at offset " << check.FirstBadOffset
                 << " (" << check.FirstBadValue << "): FAILED\n";
        text << "distance 0 at the goal (index " << GoalIndex << ") alone: " << check.Zeros
             << " positions with distance 0, goal " << (check.GoalIsZero ? "0" : "not 0") << ": "
             << verdict(check.GoalIsZero && check.Zeros == 1) << '\n';
        text << "moves: " << check.PositionsChecked << " positions checked ("
             << (line.sample > 0 && line.sample < PositionCount
                     ? "a random sample of " + std::to_string(line.sample) + ", seed " + std::to_string(line.seed)
                     : std::string("all"))
             << "), " << check.MoveProblems << " with no move one closer, a move more than one closer or a mirror image at another distance: "
             << verdict(check.MoveProblems == 0) << '\n';
        for (const std::string& problem : check.Problems) text << "problem: " << problem << '\n';
    }
    text << (check.Sound() ? "sound\n" : "not sound\n");
    return text.str();
}

}  // namespace

int RunAnalyse(const Arguments& args) {
    int status = 0;
    const auto line = ReadCommandLine("analyse", args, {.json = true}, status);
    if (!line) return status;
    const auto position = ReadPosition("analyse", *line);
    if (!position) return 2;
    const auto table = LoadTable("analyse", line->dataDir);
    if (!table) return 1;
    const Analysis analysis = AnalysePosition(*position, table.get());
    return Print("analyse", line->json ? AnalysisJson(analysis, *position) : AnalysisText(analysis, *position));
}

int RunSolve(const Arguments& args) {
    int status = 0;
    const auto line = ReadCommandLine("solve", args, {}, status);
    if (!line) return status;
    const auto position = ReadPosition("solve", *line);
    if (!position) return 2;
    const auto table = LoadTable("solve", line->dataDir);
    if (!table) return 1;
    try {
        std::string text;
        for (const SolutionMove& move : SolvePosition(*position, *table)) {
            for (size_t k = 0; k < move.Cells.size(); ++k)
                text += std::string(k ? "-" : "") + std::string(SquareNames[move.Cells[k]]);
            text += ' ' + std::to_string(move.DistanceLeft) + '\n';
        }
        return Print("solve", text);
    } catch (const UnsoundTable& failure) {
        return TableFailure("solve", failure.what());
    }
}

int RunVerify(const Arguments& args) {
    int status = 0;
    const auto line = ReadCommandLine("verify", args, {.sampling = true}, status);
    if (!line) return status;
    if (line->squares.find_first_not_of(' ') != std::string::npos)
        return Reject("verify", "unexpected argument " + line->squares.substr(0, line->squares.find(' ')));

    // The file is opened as the load opens it; only a file of the right size
    // is mapped, and the check reports the size of any other.
    const fs::path path = DataFilePath(line->dataDir);
    std::optional<TableFile> file;
    std::optional<MappedTable> table;
    try {
        file = TableFile::Open(path);
        if (!file) return TableFailure("verify", MissingTable(path));
        if (file->Size() == PositionCount) table.emplace(*file);
    } catch (const std::exception& failure) {
        return TableFailure("verify", failure.what());
    }

    TableCheckOptions options;
    options.Sample = line->sample;
    options.Seed = line->seed;
    // On a terminal the check shows how far it has come; it can take minutes.
    int shownPermille = -1;
    if (::isatty(STDERR_FILENO))
        options.Progress = [&](double fraction) {
            const int permille = static_cast<int>(fraction * 1000);
            if (permille == shownPermille) return;
            shownPermille = permille;
            std::fprintf(stderr, "\rverify: checking moves %5.1f%%", permille / 10.0);
        };
    const TableCheck check = CheckTable(table ? table->Bytes() : nullptr, file->Size(), options);
    if (shownPermille >= 0) std::fprintf(stderr, "\r%40s\r", "");
    const int printed = Print("verify", CheckReport(path, check, *line));
    return printed != 0 ? printed : (check.Sound() ? 0 : 1);
}

}  // namespace staircase::cli
