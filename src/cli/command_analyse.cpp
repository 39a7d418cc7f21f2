// The subcommands that answer from the distance table: analyse and solve.
#include <charconv>
#include <string>

#include "cli/analysis_json.h"
#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "analysis/analysis.h"
#include "analysis/solution.h"
#include "model/position_index.h"
#include "model/position_input.h"
#include "model/position_text.h"
#include "moves/move_path.h"

namespace staircase::cli {

namespace {

constexpr OptionSpec TableOptions[] = {DataOption, JsonOption, LineBufferedOption};

constexpr CommandSpec AnalyseSpec{
    "analyse", "<position> | -", "print a position's distance, every move's total and each piece's best",
    "Prints the position's distance to the house; then one line per move, the\n"
    "move text (square left, square reached: c3g7 for the chain c3-e3-e5-g7,\n"
    "the window's notation) and its total, the distance after the move plus one,\n"
    "best first; last \"pieces:\" with square=best for each piece that has a move.\n"
    "With - instead of the position, reads one position per line from standard\n"
    "input with the table loaded once; each answer is followed by an empty line.\n"
    "JSON: {\"position\":[...],\"index\":N,\"distance\":D,\"moves\":[{\"move\":\"c3g7\",\n"
    "\"path\":[\"c3\",\"e3\",\"e5\",\"g7\"],\"total\":T,\"index\":N},...],\n"
    "\"pieces\":{\"c3\":T or null,...}}\n",
    TableOptions,
    "  staircase-cli analyse \"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\" --data .\n"
    "  staircase-cli analyse - --json --data . < positions.txt\n"};

constexpr CommandSpec SolveSpec{
    "solve", "<position> | -", "print an optimal sequence of moves into the house",
    "Prints one line per move of a shortest way into the house: every square the\n"
    "piece stands on joined by \"-\" (a step c3-d4, a chain c3-e3-e5), a space and\n"
    "the distance left after it. Nothing for the house itself. With - instead of\n"
    "the position, reads one position per line from standard input with the table\n"
    "loaded once; each answer is followed by an empty line.\n"
    "JSON: {\"position\":[...],\"index\":N,\"distance\":D,\"moves\":[{\"move\":\"c3e5\",\n"
    "\"path\":[\"c3\",\"e3\",\"e5\"],\"index\":N,\"distance\":D-1},...]}\n",
    TableOptions,
    "  staircase-cli solve \"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\" --data .\n"
    "  staircase-cli solve 253873520 --json --data .\n"};

// The text answers are appended piece by piece into one string, with no
// string made per row.
void AppendNumber(std::string& text, int32_t number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

std::string AnalysisText(const Analysis& analysis, const TPosition& position) {
    std::string text;
    text.reserve(16 + 8 * analysis.Rows.size() + 64);
    AppendNumber(text, analysis.Distance);
    text += '\n';
    for (const AnalysisRow& row : analysis.Rows) {
        text += SquareNames[static_cast<size_t>(row.Move.Leaving())];
        text += SquareNames[static_cast<size_t>(row.Move.Reached())];
        text += ' ';
        AppendNumber(text, row.Total);
        text += '\n';
    }
    text += "pieces:";
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (position[cell] != Piece || analysis.PieceBest[cell] == NoBest) continue;
        text += ' ';
        text += SquareNames[static_cast<size_t>(cell)];
        text += '=';
        AppendNumber(text, analysis.PieceBest[cell]);
    }
    text += '\n';
    return text;
}

std::string SolutionText(const std::vector<SolutionMove>& solution) {
    std::string text;
    text.reserve(16 * solution.size());
    for (const SolutionMove& move : solution) {
        for (int32_t k = 0; k < move.Move.Length; ++k) {
            if (k > 0) text += '-';
            text += SquareNames[static_cast<size_t>(move.Move.Cells[static_cast<size_t>(k)])];
        }
        text += ' ';
        AppendNumber(text, move.DistanceLeft);
        text += '\n';
    }
    return text;
}

}  // namespace

const CommandSpec& AnalyseCommand() { return AnalyseSpec; }
const CommandSpec& SolveCommand() { return SolveSpec; }

int RunAnalyse(const Arguments& args) {
    return RunCommand(AnalyseSpec, args, [](const CommandLine& line) {
        // The position is checked before the table is read, so bad input is
        // answered at once; with - the table is read once for all lines.
        const std::filesystem::path directory = line.DataDirectory();
        CheckPositionOperands(line, "a position (ten squares or an index)");
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const bool json = line.Has("--json");
        AnalysisJsonWriter writer;
        Analysis analysis;
        return AnswerInputs(line, "analyse", "a position (ten squares or an index)", {.Json = json, .ManyLines = true},
                            [&](std::string_view input) {
                                const TPosition position = ParsePositionOrIndex(input);
                                AnalysePosition(position, table.get(), analysis);
                                return json ? writer.Answer(analysis, position) : AnalysisText(analysis, position);
                            });
    });
}

int RunSolve(const Arguments& args) {
    return RunCommand(SolveSpec, args, [](const CommandLine& line) {
        const std::filesystem::path directory = line.DataDirectory();
        CheckPositionOperands(line, "a position (ten squares or an index)");
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const bool json = line.Has("--json");
        AnalysisJsonWriter writer;
        return AnswerInputs(line, "solve", "a position (ten squares or an index)", {.Json = json, .ManyLines = true},
                            [&](std::string_view input) {
                                const TPosition position = ParsePositionOrIndex(input);
                                try {
                                    const std::vector<SolutionMove> solution = SolvePosition(position, *table);
                                    return json ? writer.Solution(solution, position,
                                                                  table->GetDistance(PositionToIndex(position)))
                                                : SolutionText(solution);
                                } catch (const UnsoundTable& failure) {
                                    throw CommandFailure(failure.what());
                                }
                            });
    });
}

}  // namespace staircase::cli
