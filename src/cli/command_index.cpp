// The subcommands that work on the numbering and the moves alone, without the
// distance table: index, position and moves.
#include <array>
#include <string>
#include <utility>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/variant_commands.h"
#include "cli/commands.h"
#include "cli/json_fields.h"
#include "model/position_index.h"
#include "model/position_input.h"
#include "model/position_text.h"
#include "moves/move_generator.h"
#include "moves/move_path.h"
#include "moves/move_paths.h"

namespace staircase::cli {

namespace {

// Answers three subcommands that turn a position into its index, an index into its ten squares,
// and a position into the list of its moves. Each Run function gives RunCommand its spec and a
// lambda, which first hands over to the variant code if a variant was chosen. Otherwise it passes
// AnswerInputs a function that turns one input into one complete answer. AnswerInputs decides
// whether that function runs once for the operands or once per line of standard input, so the
// functions here neither loop over inputs nor print.
constexpr OptionSpec IndexOptions[] = {UnusedDataOption, JsonOption, LineBufferedOption, VariantOption};

// The greatest index follows from the board: c3 to h8 are 36 squares, ten of them can be chosen in
// 254186856 ways, and numbering from 0 ends at 254186855.
constexpr CommandSpec IndexSpec{
    "index", "<position> | -", "print a position's index (0..254186855)",
    "Prints the index of the position, a whole number from 0 to 254186855 that\n"
    "numbers the placements of ten pieces one to one. With - instead of the\n"
    "position, reads one position per line from standard input.\n"
    "JSON: {\"position\":[ten squares, ascending],\"index\":N}\n",
    IndexOptions,
    "  staircase-cli index c3 d3 e3 f3 c4 d4 e4 c5 d5 c6     # prints 253873520\n"};

constexpr CommandSpec PositionSpec{
    "position", "<index> | -", "print the ten squares of the position with an index",
    "Prints the ten squares of the position with that index, in ascending order\n"
    "(c3 d3 ... h3, c4 ... h8). With - instead of the index, reads one index per\n"
    "line from standard input.\n"
    "JSON: {\"position\":[ten squares],\"index\":N}\n",
    IndexOptions,
    "  staircase-cli position 44989     # prints h5 g6 h6 f7 g7 h7 e8 f8 g8 h8\n"};

constexpr CommandSpec MovesSpec{
    "moves", "<position> | -", "print every move of a position and the index it leads to",
    "Prints every successor in the move generator's order (the steps, then every\n"
    "prefix of every jump chain), one per line: the move text (square left,\n"
    "square reached, e.g. c3e5), a space, the successor's index. With - instead\n"
    "of the position, reads one position per line from standard input; each\n"
    "answer is then followed by an empty line.\n"
    "JSON: {\"position\":[...],\"index\":N,\"moves\":[{\"move\":\"c3e5\",\n"
    "\"path\":[\"c3\",\"e3\",\"e5\"],\"index\":N},...]}\n",
    IndexOptions,
    "  staircase-cli moves \"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8\"     # h5g5 93609, h5h4 1962487, ...\n"};

}  // namespace

// The specs are constants with static storage, so the references these three functions return stay
// valid for the whole run.
const CommandSpec& IndexCommand() { return IndexSpec; }
const CommandSpec& PositionCommand() { return PositionSpec; }
const CommandSpec& MovesCommand() { return MovesSpec; }

int RunIndex(const Arguments& args) {
    return RunCommand(IndexSpec, args, [](const CommandLine& line) {
        // The variant is asked first because everything below works on TPosition and its
        // numbering; the variant's function answers the whole command and its result is returned
        // as it is.
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantIndex(line, *variant);
        const bool json = line.Has("--json");
        return AnswerInputs(line, "index", "a position (ten squares or an index)", {.Json = json},
                            [json](std::string_view input) {
                                // An index is accepted as well as ten squares, so with --json this
                                // command also shows the squares behind an index.
                                const TPosition position = ParsePositionOrIndex(input);
                                return json ? JsonLine(PositionJson(position))
                                            : std::to_string(PositionToIndex(position)) + '\n';
                            });
    });
}

int RunPosition(const Arguments& args) {
    return RunCommand(PositionSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantPosition(line, *variant);
        // AnswerInputs joins all operands into one input, which suits ten separate squares but not
        // several indexes, so more than one is refused here. No operand at all passes this test
        // and is reported by AnswerInputs.
        if (line.Operands.size() > 1)
            throw UsageError("one index expected, " + std::to_string(line.Operands.size()) + " arguments given");
        const bool json = line.Has("--json");
        return AnswerInputs(line, "position", "an index", {.Json = json}, [json](std::string_view input) {
            // One index per line; the blanks around it do not count.
            const size_t first = input.find_first_not_of(" \t\r");
            // The trimming is needed even for an operand, because AnswerInputs adds a space after
            // each one: 44989 arrives as "44989 ", first is 0, last is 4, and five characters are
            // kept.
            const size_t last = input.find_last_not_of(" \t\r");
            // An operand of blanks alone gives npos. It becomes an empty view for ParseIndex to
            // judge, since substr would raise std::out_of_range when started at npos.
            const int32_t index = ParseIndex(first == std::string_view::npos ? std::string_view()
                                                                             : input.substr(first, last - first + 1));
            TPosition position;
            IndexToPosition(index, position);
            return json ? JsonLine(PositionJson(position)) : FormatPosition(position) + '\n';
        });
    });
}

int RunMoves(const Arguments& args) {
    return RunCommand(MovesSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantMoves(line, *variant);
        const bool json = line.Has("--json");
        return AnswerInputs(line, "moves", "a position (ten squares or an index)", {.Json = json, .ManyLines = true},
                            [json](std::string_view input) {
                                const TPosition position = ParsePositionOrIndex(input);
                                // ListMovePaths gets only a pointer and no size, so MaxSuccessors
                                // must be at least the number of paths any position can have. Only
                                // the first count entries are read below.
                                std::array<MovePath, MaxSuccessors> paths;
                                const int32_t count = ListMovePaths(position, paths.data());
                                // Plays path k on the position and numbers the result, so the text
                                // and the JSON answer take their indexes from the same
                                // calculation.
                                const auto index = [&](int32_t k) {
                                    return PositionToIndex(SuccessorOf(position, paths[static_cast<size_t>(k)]));
                                };
                                if (!json) {
                                    // A position without moves gives an empty string. From
                                    // standard input AnswerInputs still adds the empty line after
                                    // it, so a reader can match answers to inputs.
                                    std::string lines;
                                    for (int32_t k = 0; k < count; ++k)
                                        lines += MoveText(paths[static_cast<size_t>(k)]) + ' ' +
                                                 std::to_string(index(k)) + '\n';
                                    return lines;
                                }
                                // Starts from the same object that the index command prints and
                                // adds the moves to it, so both commands describe a position
                                // alike.
                                Json answer = PositionJson(position);
                                Json moves = ArrayOf(static_cast<size_t>(count));
                                for (int32_t k = 0; k < count; ++k) {
                                    Json move = ObjectOf(3);
                                    move["move"] = MoveText(paths[static_cast<size_t>(k)]);
                                    move["path"] = PathJson(paths[static_cast<size_t>(k)]);
                                    move["index"] = index(k);
                                    moves.push_back(std::move(move));
                                }
                                answer["moves"] = std::move(moves);
                                return JsonLine(answer);
                            });
    });
}

}  // namespace staircase::cli
