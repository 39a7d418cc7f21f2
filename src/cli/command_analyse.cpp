// The subcommands that answer from the distance table: analyse and solve.
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/analysis_json.h"
#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/variant_commands.h"
#include "cli/commands.h"
#include "analysis/analysis.h"
#include "analysis/solution.h"
#include "model/position_index.h"
#include "model/position_input.h"
#include "model/position_text.h"
#include "moves/move_path.h"

namespace staircase::cli {

namespace {

constexpr OptionSpec TableOptions[] = {DataOption, JsonOption, LineBufferedOption, VariantOption};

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

// The text answers are written straight into the answer buffer, which keeps
// its memory from one answer to the next: no string is made per answer or
// per row.
class TextWriter {
public:
    // Room for `bytes` more characters at the end of `text`; Done gives back
    // what was not used.
    TextWriter(std::string& text, size_t bytes) : text_(text), start_(text.size()) {
        // Resizing may move the string's memory, so the write pointer is taken only afterwards.
        // Until Done is called nothing else may change the string's size, or the pointer would
        // dangle.
        text_.resize(start_ + bytes);
        end_ = text_.data() + start_;
    }
    // Without this cut the room left over would stay in the answer as zero bytes.
    void Done() { text_.resize(static_cast<size_t>(end_ - text_.data())); }

    // Nothing here checks for the end of the room: the byte count given to the constructor must
    // cover the longest text that can follow.
    void Char(char c) { *end_++ = c; }
    void Square(int32_t cell) {
        const std::string_view name = SquareNames[static_cast<size_t>(cell)];
        end_[0] = name[0];
        end_[1] = name[1];
        end_ += 2;
    }
    // Distances and totals have one or two digits: those without to_chars.
    void Number(int32_t number) {
        // The cast turns a negative number into a large unsigned one, -1 into 4294967295, so a
        // single comparison sends both negatives and numbers from 100 up to to_chars.
        if (static_cast<uint32_t>(number) >= 100) {
            // The longest 32-bit value, -2147483648, has exactly 11 characters, so to_chars cannot
            // run out of room here.
            end_ = std::to_chars(end_, end_ + 11, number).ptr;
            return;
        }
        // Both bytes are written in either case, but the pointer passes the second only for two
        // digits. 42 writes '4' and '2' and moves on by 2; 7 writes '7' twice and moves on by 1,
        // so the next character replaces the extra one. Even a single digit therefore needs two
        // bytes of room.
        const bool two = number >= 10;
        end_[0] = static_cast<char>(two ? '0' + number / 10 : '0' + number);
        end_[1] = static_cast<char>('0' + number % 10);
        end_ += 1 + two;
    }

private:
    // Held by reference: the string must outlive the writer.
    std::string& text_;
    size_t start_;
    char* end_;
};

// The most characters of a number (a distance, a total, an index's sign and
// ten digits), and of one path's squares joined by '-'.
constexpr size_t NumberRoom = 11;
// Two characters for each square and one for a dash; the last square has no dash, so this is one
// more than the longest path needs.
constexpr size_t PathRoom = 3 * MaxPathCells;

// Reserves the largest size the answer can have, fills it from the front and gives the rest back.
// A change to what a row or the pieces line prints must be matched in the room computed here.
void AppendAnalysisText(const MoveAnalysis& analysis, const TPosition& position, std::string& text) {
    // Two squares, a blank, the number and a line break: 4 + 1 + 11 + 1 = 17 bytes.
    constexpr size_t RowRoom = 4 + 1 + NumberRoom + 1;
    // The 7 is the length of "pieces:", each piece takes up to 15 bytes as in " c3=" and a number,
    // and the last byte is the line break.
    constexpr size_t PiecesRoom = 7 + PieceCount * (1 + 2 + 1 + NumberRoom) + 1;
    TextWriter out(text, NumberRoom + 1 + static_cast<size_t>(analysis.Count) * RowRoom + PiecesRoom);
    out.Number(analysis.Distance);
    out.Char('\n');
    for (int32_t r = 0; r < analysis.Count; ++r) {
        const AnalysisRow& row = analysis.Rows[r];
        out.Square(row.Move.Leaving());
        out.Square(row.Move.Reached());
        out.Char(' ');
        out.Number(row.Total);
        out.Char('\n');
    }
    for (char c : std::string_view("pieces:")) out.Char(c);
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        // A piece with no best total is left out here, whereas the JSON answer lists it with null.
        if (position[cell] != Piece || analysis.PieceBest[cell] == NoBest) continue;
        out.Char(' ');
        out.Square(cell);
        out.Char('=');
        out.Number(analysis.PieceBest[cell]);
    }
    out.Char('\n');
    out.Done();
}

void AppendSolutionText(const std::vector<SolutionMove>& solution, std::string& text) {
    // An empty solution asks for no room and adds nothing to the answer.
    TextWriter out(text, solution.size() * (PathRoom + 1 + NumberRoom + 1));
    for (const SolutionMove& move : solution) {
        for (int32_t k = 0; k < move.Move.Length; ++k) {
            // The dash goes before each square but the first, which gives c3-e3-e5 with none at
            // the end.
            if (k > 0) out.Char('-');
            out.Square(move.Move.Cells[static_cast<size_t>(k)]);
        }
        out.Char(' ');
        out.Number(move.DistanceLeft);
        out.Char('\n');
    }
    out.Done();
}

}  // namespace

const CommandSpec& AnalyseCommand() { return AnalyseSpec; }
const CommandSpec& SolveCommand() { return SolveSpec; }

int RunAnalyse(const Arguments& args) {
    return RunCommand(AnalyseSpec, args, [](const CommandLine& line) {
        // A chosen variant is handed over before the checks below, which hold operands to the ten
        // squares or index of the standard position.
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantAnalyse(line, *variant);
        // The position is checked before the table is read, so bad input is
        // answered at once; with - the table is read once for all lines.
        const std::filesystem::path directory = line.DataDirectory();
        CheckPositionOperands(line, "a position (ten squares or an index)");
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const bool json = line.Has("--json");
        AnalysisJsonWriter writer;
        // One analysis is made on the heap and reused for each input. The answer must be written
        // from it before the next call to AnalyseMoves fills it again.
        const auto analysis = std::make_unique<MoveAnalysis>();
        return AnswerInputs(line, "analyse", "a position (ten squares or an index)", {.Json = json, .ManyLines = true},
                            [&](std::string_view input, std::string& answer) {
                                // Parsing happens here for each input, since the lines read for -
                                // are not known when the operands are checked.
                                const TPosition position = ParsePositionOrIndex(input);
                                AnalyseMoves(position, table.get(), *analysis);
                                if (json)
                                    writer.AppendAnswer(*analysis, position, answer);
                                else
                                    AppendAnalysisText(*analysis, position, answer);
                            });
    });
}

// Takes the same steps as RunAnalyse: variant, folder, operands, table, then one answer per input.
int RunSolve(const Arguments& args) {
    return RunCommand(SolveSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantSolve(line, *variant);
        const std::filesystem::path directory = line.DataDirectory();
        CheckPositionOperands(line, "a position (ten squares or an index)");
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const bool json = line.Has("--json");
        AnalysisJsonWriter writer;
        // Kept outside the lambda so that its memory can serve again from one input to the next.
        std::vector<SolutionMove> solution;
        return AnswerInputs(line, "solve", "a position (ten squares or an index)", {.Json = json, .ManyLines = true},
                            [&](std::string_view input, std::string& answer) {
                                const TPosition position = ParsePositionOrIndex(input);
                                try {
                                    // The moves are found before anything is added to the answer,
                                    // so a failure here leaves no half-written line for this
                                    // input.
                                    SolvePosition(position, *table, solution);
                                } catch (const UnsoundTable& failure) {
                                    // Only UnsoundTable is turned into a command failure, with its
                                    // own words kept; other exceptions pass through as they are.
                                    throw CommandFailure(failure.what());
                                }
                                if (json)
                                    writer.AppendSolution(solution, position, answer);
                                else
                                    AppendSolutionText(solution, answer);
                            });
    });
}

}  // namespace staircase::cli
