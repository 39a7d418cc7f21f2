// The grade subcommand: a line of moves from a position, each graded against
// the table as the trainer grades it.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/variant_commands.h"
#include "cli/commands.h"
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

constexpr OptionSpec GradeOptions[] = {DataOption, JsonOption, VariantOption};

constexpr CommandSpec GradeSpec{
    "grade", "<position> <move>... | <position> -", "grade a line of moves against the table",
    "Plays the moves one after another from the position and prints each one:\n"
    "the move text (square left, square reached), its full path, the distance\n"
    "after it and its cost, the distance after plus one less the distance before\n"
    "(0 for a best move); then \"moves N, optimum D, cost C\", D being the\n"
    "position's distance, and \", in the house\" once it is reached. A move is\n"
    "written as analyse writes it (e3f4; a chain by its ends, the shortest of\n"
    "those ending there) or as its full path (c3-e3-e5-g7). With - after the\n"
    "position, reads one move per line from standard input and grades each as it\n"
    "is read (blank lines and lines starting with # are skipped, text after # is\n"
    "ignored); a record copied from the window may start with its position, which\n"
    "must be the position given. The moves stop at the house. A move that is not\n"
    "a move of the position reached, or a line of more than 4096 bytes, is an\n"
    "error naming it, after the moves before it and the summary have been printed.\n"
    "JSON: {\"position\":[...],\"index\":N,\"distance\":D,\"moves\":[{\"move\":\"e3f4\",\n"
    "\"path\":[\"e3\",\"f4\"],\"index\":N,\"distance\":D,\"cost\":C},...],\n"
    "\"summary\":{\"moves\":N,\"optimum\":D,\"cost\":C,\"house\":false}}, at most\n"
    "100000 moves; after a bad move, or past that limit, the same document with\n"
    "the moves before it and \"error\":\"...\" after the summary.\n",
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

// A JSON document is read whole by whatever reads it, so one answer holds at
// most this many moves; text has no limit, as it is written move by move.
constexpr int64_t MostJsonMoves = 100000;

// Where the graded moves go as they are made: text lines, or one JSON
// document written piece by piece by RapidJSON's streaming writer. Neither
// keeps a move once it is written, so a line of any length costs the same
// memory.
class GradeOutput {
public:
    GradeOutput(bool json, const TPosition& start, int32_t startDistance) : json_(json) {
        if (!json_) return;
        writer_.StartObject();
        Key("position");
        writer_.StartArray();
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (IsPlayableCell(cell) && start[cell] == Piece) Text(SquareNames[cell]);
        writer_.EndArray();
        Key("index");
        writer_.Int(PositionToIndex(start));
        Key("distance");
        writer_.Int(startDistance);
        Key("moves");
        writer_.StartArray();
    }

    void Move(const TGradedMove& move) {
        if (!json_) {
            Write(MoveText(move.Path) + ' ' + PathText(move.Path) + ' ' + std::to_string(move.DistanceAfter) + ' ' +
                  std::to_string(move.Cost) + '\n');
            return;
        }
        writer_.StartObject();
        Key("move");
        Text(MoveText(move.Path));
        Key("path");
        writer_.StartArray();
        for (int32_t k = 0; k < move.Path.Length; ++k) Text(SquareNames[move.Path.Cells[static_cast<size_t>(k)]]);
        writer_.EndArray();
        Key("index");
        writer_.Int(PositionToIndex(move.After));
        Key("distance");
        writer_.Int(move.DistanceAfter);
        Key("cost");
        writer_.Int(move.Cost);
        writer_.EndObject();
        if (buffer_.GetSize() >= (1 << 16)) WriteBuffer();
    }

    // The summary, and in JSON the error that ended the line, if any.
    void Finish(const TLineGrader& grader, const std::string& problem) {
        if (!json_) {
            Write("moves " + std::to_string(grader.MovesPlayed()) + ", optimum " +
                  std::to_string(grader.StartDistance()) + ", cost " + std::to_string(grader.TotalCost()) +
                  (grader.ReachedHouse() ? ", in the house" : "") + '\n');
            return;
        }
        writer_.EndArray();
        Key("summary");
        writer_.StartObject();
        Key("moves");
        writer_.Int64(grader.MovesPlayed());
        Key("optimum");
        writer_.Int(grader.StartDistance());
        Key("cost");
        writer_.Int64(grader.TotalCost());
        Key("house");
        writer_.Bool(grader.ReachedHouse());
        writer_.EndObject();
        if (!problem.empty()) {
            Key("error");
            Text(OneLine(problem));
        }
        writer_.EndObject();
        buffer_.Put('\n');
        WriteBuffer();
    }

private:
    void Key(std::string_view key) { writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())); }
    void Text(std::string_view text) { writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size())); }
    void WriteBuffer() {
        Write(std::string_view(buffer_.GetString(), buffer_.GetSize()));
        buffer_.Clear();
    }

    bool json_;
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_{buffer_};
};

// The written moves one at a time: from the command line, or one per line
// from standard input as it comes. A record copied from the window starts
// with its position; that line is taken for the position when it holds
// blanks or commas, which no move does, and must be the position given.
class MoveSource {
public:
    MoveSource(const GradeInput& input, const TPosition& start) : input_(input) {
        if (!input_.MovesFromInput) return;
        if (!ReadLine()) return;
        const std::string_view first = MoveOfLine(line_.Text);
        if (line_.TooLong || first.find_first_of(" ,\t") == std::string_view::npos) {
            pending_ = true;
            return;
        }
        TPosition recorded{};
        try {
            recorded = ParsePositionOrIndex(first);
        } catch (const InputError& error) {
            throw UsageError("line " + std::to_string(line_.Number) +
                             ": neither a move nor the record's position: " + DescribePositionError(error.Error));
        }
        if (PositionToIndex(recorded) != PositionToIndex(start))
            throw UsageError("line " + std::to_string(line_.Number) + ": the record starts from " +
                             FormatPosition(recorded) + ", not from the position given, " + FormatPosition(start));
    }

    // The next move's text into `written`, or false at the end. Raises
    // UsageError for a line too long to be a move, CommandFailure for a
    // failed read.
    bool Next(std::string& written) {
        ++number_;
        if (!input_.MovesFromInput) {
            if (static_cast<size_t>(number_) > input_.Moves.size()) return false;
            written = input_.Moves[static_cast<size_t>(number_ - 1)];
            return true;
        }
        if (!pending_ && !ReadLine()) return false;
        pending_ = false;
        if (line_.TooLong)
            throw UsageError("move " + std::to_string(number_) + " (line " + std::to_string(line_.Number) +
                             ") is a line of more than " + std::to_string(LongestLine) + " bytes");
        written = MoveOfLine(line_.Text);
        return true;
    }

    int64_t Number() const { return number_; }

private:
    bool ReadLine() {
        // What is written so far goes out before the tool waits for more
        // input, so that a program that writes one move and waits sees its
        // grade; input that is already there is read on in blocks.
        if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
        return NextInputLine(*std::cin.rdbuf(), line_);
    }

    const GradeInput& input_;
    InputLine line_;
    bool pending_ = false;
    int64_t number_ = 0;
};

// What is wrong with a written move the grader refused.
std::string StopMessage(TGradedLine::TStop stop, int64_t number, const std::string& written) {
    const std::string named = "move " + std::to_string(number) + ' ' + QuoteInput(written);
    if (stop == TGradedLine::TStop::NotAMove)
        return named + " is not a move: write it as e3f4 or as its path c3-e3-e5-g7";
    return named + " is no move of the position it is played in";
}

}  // namespace

const CommandSpec& GradeCommand() { return GradeSpec; }

int RunGrade(const Arguments& args) {
    return RunCommand(GradeSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantGrade(line, *variant);
        const std::filesystem::path directory = line.DataDirectory();
        const GradeInput input = ReadOperands(line);
        if (input.MovesFromInput) CheckStandardInput();
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const TPosition start = ParsePositionOrIndex(input.Position);
        const bool json = line.Has("--json");
        MoveSource source(input, start);
        TLineGrader grader(*table, start);
        GradeOutput output(json, start, grader.StartDistance());
        // The moves stop at the house: what is written after it is not read.
        std::string problem;
        int status = 0;
        std::string written;
        try {
            while (!grader.ReachedHouse() && source.Next(written)) {
                if (json && grader.MovesPlayed() == MostJsonMoves) {
                    problem = "move " + std::to_string(source.Number()) + ": --json grades at most " +
                              std::to_string(MostJsonMoves) + " moves";
                    break;
                }
                TGradedMove graded;
                const TGradedLine::TStop stop = grader.Play(written, graded);
                if (stop != TGradedLine::TStop::None) {
                    problem = StopMessage(stop, source.Number(), written);
                    break;
                }
                output.Move(graded);
            }
        } catch (const UsageError& error) {
            problem = error.what();
        } catch (const CommandFailure& failure) {
            problem = failure.what();
            status = 1;
        }
        output.Finish(grader, problem);
        if (problem.empty()) return 0;
        return ReportError("grade", problem, status == 0 ? 2 : status);
    });
}

}  // namespace staircase::cli
