// The grade subcommand: a line of moves from a position, each graded against
// the table as the trainer grades it.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_fields.h"
#include "model/position_error.h"
#include "model/position_index.h"
#include "model/position_input.h"
#include "model/position_text.h"
#include "model/quoted_input.h"
#include "moves/move_path.h"
#include "study/grading.h"
#include "study/record_text.h"

namespace staircase::cli {

namespace {

constexpr OptionSpec GradeOptions[] = {DataOption, JsonOption};

constexpr CommandSpec GradeSpec{
    "grade", "<position> <move>... | <position> -", "grade a line of moves against the table",
    "Plays the moves one after another from the position and prints each one:\n"
    "the move text (square left, square reached), its full path, the distance\n"
    "after it and its cost, the distance after plus one less the distance before\n"
    "(0 for a best move); then \"moves N, optimum D, cost C\", D being the\n"
    "position's distance, and \", in the house\" once it is reached. A move is\n"
    "written as analyse writes it (e3f4; a chain by its ends, the shortest of\n"
    "those ending there) or as its full path (c3-e3-e5-g7). With - after the\n"
    "position, reads one move per line from standard input (blank lines and\n"
    "lines starting with # are skipped, text after # is ignored). The moves\n"
    "stop at the house. A move that is not a move of the position reached is an\n"
    "error naming it, after the moves before it have been printed.\n"
    "JSON: {\"position\":[...],\"index\":N,\"distance\":D,\"moves\":[{\"move\":\"e3f4\",\n"
    "\"path\":[\"e3\",\"f4\"],\"index\":N,\"distance\":D,\"cost\":C},...],\n"
    "\"summary\":{\"moves\":N,\"optimum\":D,\"cost\":C,\"house\":false}}\n",
    GradeOptions,
    "  staircase-cli grade \"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\" e3f4 c3-e3-e5 --data .\n"
    "  staircase-cli grade \"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\" - --data . < moves.txt\n"};

// The position and the written moves among the operands: the position as
// one operand holding blanks or commas, or an index, or as the first ten
// operands.
struct GradeInput {
    std::string Position;
    std::vector<std::string> Moves;
    bool MovesFromInput = false;
};

GradeInput ReadOperands(const CommandLine& line) {
    const std::vector<std::string>& operands = line.Operands;
    if (operands.empty()) throw UsageError("missing argument: a position (ten squares or an index)");
    GradeInput input;
    size_t first = 1;
    const bool index = operands[0].find_first_not_of("0123456789") == std::string::npos;
    if (index || operands[0].find_first_of(" ,\t") != std::string::npos) {
        input.Position = operands[0];
    } else {
        first = std::min<size_t>(10, operands.size());
        for (size_t k = 0; k < first; ++k) input.Position += operands[k] + ' ';
    }
    try {
        ParsePositionOrIndex(input.Position);
    } catch (const InputError& error) {
        throw UsageError(DescribePositionError(error.Error));
    }
    input.Moves.assign(operands.begin() + static_cast<std::ptrdiff_t>(first), operands.end());
    input.MovesFromInput = input.Moves.size() == 1 && input.Moves[0] == "-";
    if (input.MovesFromInput) input.Moves.clear();
    return input;
}

// The moves one per line from standard input.
std::vector<std::string> ReadMoveLines() {
    std::vector<std::string> moves;
    InputLine input;
    while (NextInputLine(*std::cin.rdbuf(), input)) {
        if (input.TooLong)
            throw UsageError("line " + std::to_string(input.Number) + ": a line of more than " +
                             std::to_string(LongestLine) + " bytes");
        moves.emplace_back(MoveOfLine(input.Text));
    }
    return moves;
}

std::string SummaryText(const TGradedLine& line) {
    return "moves " + std::to_string(line.Moves.size()) + ", optimum " + std::to_string(line.StartDistance) +
           ", cost " + std::to_string(line.TotalCost) + (line.ReachedHouse ? ", in the house" : "") + '\n';
}

std::string GradeText(const TGradedLine& line) {
    std::string text;
    for (const TGradedMove& move : line.Moves)
        text += MoveText(move.Path) + ' ' + PathText(move.Path) + ' ' + std::to_string(move.DistanceAfter) + ' ' +
                std::to_string(move.Cost) + '\n';
    return text + SummaryText(line);
}

std::string GradeJson(const TGradedLine& line, const std::string& error) {
    Json answer = PositionJson(line.Start);
    answer["distance"] = line.StartDistance;
    Json moves = ArrayOf(line.Moves.size());
    for (const TGradedMove& move : line.Moves) {
        Json graded = ObjectOf(5);
        graded["move"] = MoveText(move.Path);
        graded["path"] = PathJson(move.Path);
        graded["index"] = PositionToIndex(move.After);
        graded["distance"] = move.DistanceAfter;
        graded["cost"] = move.Cost;
        moves.push_back(std::move(graded));
    }
    answer["moves"] = std::move(moves);
    Json summary = ObjectOf(4);
    summary["moves"] = line.Moves.size();
    summary["optimum"] = line.StartDistance;
    summary["cost"] = line.TotalCost;
    summary["house"] = line.ReachedHouse;
    answer["summary"] = std::move(summary);
    if (!error.empty()) answer["error"] = OneLine(error);
    return JsonLine(answer);
}

// What is wrong with the move the line stopped at, or nothing.
std::string StopMessage(const TGradedLine& line, const std::vector<std::string>& moves) {
    if (line.Stop == TGradedLine::TStop::None) return "";
    const std::string number = "move " + std::to_string(line.StoppedAt + 1) + ' ';
    const std::string written = QuoteInput(moves[line.StoppedAt]);
    if (line.Stop == TGradedLine::TStop::NotAMove)
        return number + written + " is not a move: write it as e3f4 or as its path c3-e3-e5-g7";
    return number + written + " is no move of the position it is played in";
}

}  // namespace

const CommandSpec& GradeCommand() { return GradeSpec; }

int RunGrade(const Arguments& args) {
    return RunCommand(GradeSpec, args, [](const CommandLine& line) {
        const std::filesystem::path directory = line.DataDirectory();
        GradeInput input = ReadOperands(line);
        if (input.MovesFromInput) {
            CheckStandardInput();
            input.Moves = ReadMoveLines();
        }
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const std::vector<std::string_view> moves(input.Moves.begin(), input.Moves.end());
        const TGradedLine graded = GradeLine(*table, ParsePositionOrIndex(input.Position), moves);
        const std::string problem = StopMessage(graded, input.Moves);
        Write(line.Has("--json") ? GradeJson(graded, problem) : GradeText(graded));
        if (problem.empty()) return 0;
        return ReportError("grade", problem, 2);
    });
}

}  // namespace staircase::cli
