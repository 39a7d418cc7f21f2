/*
 * Runs the subcommands that ask about a non-default variant, from its command line to the printed
 * answer. ChosenVariant settles which variant is meant, and the caller then passes it to a Run
 * function. Commands that answer input by input give AnswerInputs a lambda that turns one input
 * text into one answer; the others write a single report themselves. Converting positions and
 * listing moves work from the variant alone, while commands that need distances load its table
 * from the data folder.
 */
#include "cli/variant_commands.h"

#include <random>
#include <string>

#include "analysis/variant_analysis.h"
#include "cli/command_io.h"
#include "cli/json_fields.h"
#include "cli/variant_answers.h"
#include "model/variant_input.h"
#include "table/file_error.h"
#include "table/table_file.h"

namespace staircase::cli {

namespace {

// Turns the parser's VariantInputError into UsageError, so that the commands here report a bad
// position in one way.
TMask ReadPosition(const TVariant& variant, std::string_view text) {
    try {
        return ParseVariantPosition(variant, text);
    } catch (const VariantInputError& error) {
        throw UsageError(error.what());
    }
}

// The variant's table from the data folder; CommandFailure says why not.
VariantTable LoadVariantTable(const CommandLine& line, const TVariant& variant) {
    const std::filesystem::path path = VariantTablePath(line.DataDirectory(), variant);
    try {
        // An empty optional falls through to the hint on building the table; a load that raises
        // passes on its own reason instead.
        if (std::optional<VariantTable> table = VariantTable::Load(variant, path)) return std::move(*table);
    } catch (const std::runtime_error& error) {
        throw CommandFailure(error.what());
    }
    throw CommandFailure("no table of " + variant.Name() + " at " + QuotePath(path) +
                         " (build it with: staircase-cli build --variant " + variant.Name() + ")");
}

// The operands are checked before a table is loaded: present, and a position
// of the variant unless they are "-".
void CheckVariantOperands(const CommandLine& line, const TVariant& variant) {
    if (line.Operands.empty())
        throw UsageError("missing argument: a position (" + std::to_string(variant.Pieces()) + " squares or an index)");
    // Positions on standard input are not parsed ahead of time; they are checked as they are
    // answered.
    if (line.ReadsStandardInput()) return CheckStandardInput();
    std::string input;
    // Joined with spaces, squares given as separate operands read like one quoted position: c3 and
    // d3 become "c3 d3 ". The parsed mask is dropped, as the call is made for the error it may
    // raise.
    for (const std::string& operand : line.Operands) input += operand + ' ';
    ReadPosition(variant, input);
}

// Gives AnswerInputs the wording for a missing position, with the variant's own number of pieces
// in it.
int AnswerVariantInputs(const CommandLine& line, std::string_view command, const TVariant& variant, AnswerForm form,
                        const Answerer& answer) {
    const std::string missing = "a position (" + std::to_string(variant.Pieces()) + " squares or an index)";
    return AnswerInputs(line, command, missing, form, answer);
}

}  // namespace

std::optional<TVariant> ChosenVariant(const CommandLine& line) {
    const std::optional<std::string> name = line.Value("--variant");
    if (!name) return std::nullopt;
    const std::optional<TVariant> variant = FindVariant(*name);
    if (!variant) throw UsageError("unknown variant " + QuotePath(*name) + " (the variants: " + VariantNames() + ")");
    // The default named outright is treated like no --variant at all, so the caller stays with the
    // default puzzle's own code.
    if (variant->IsDefault()) return std::nullopt;
    return variant;
}

int RunVariantIndex(const CommandLine& line, const TVariant& variant) {
    const bool json = line.Has("--json");
    return AnswerVariantInputs(line, "index", variant, {.Json = json}, [&](std::string_view input) {
        const TMask mask = ReadPosition(variant, input);
        return json ? JsonLine(PlacementJson(variant, mask)) : std::to_string(variant.IndexOfMask(mask)) + '\n';
    });
}

int RunVariantPosition(const CommandLine& line, const TVariant& variant) {
    // Zero operands are left to AnswerInputs, which is given the wording for a missing index.
    if (line.Operands.size() > 1)
        throw UsageError("one index expected, " + std::to_string(line.Operands.size()) + " arguments given");
    const bool json = line.Has("--json");
    return AnswerInputs(line, "position", "an index", {.Json = json}, [&](std::string_view input) {
        int64_t index = 0;
        try {
            index = ParseVariantIndex(variant, input);
        } catch (const VariantInputError& error) {
            throw UsageError(error.what());
        }
        const TMask mask = variant.MaskOfIndex(index);
        return json ? JsonLine(PlacementJson(variant, mask)) : FormatVariantPosition(variant, mask) + '\n';
    });
}

int RunVariantMoves(const CommandLine& line, const TVariant& variant) {
    const bool json = line.Has("--json");
    // Built once and captured by reference, so that several inputs can share it.
    const VariantGeometry geometry(variant);
    return AnswerVariantInputs(line, "moves", variant, {.Json = json, .ManyLines = true}, [&](std::string_view input) {
        const TMask mask = ReadPosition(variant, input);
        const std::vector<VariantMove> moves = ListVariantMoves(variant, geometry, mask);
        if (!json) {
            std::string text;
            for (const VariantMove& move : moves)
                text += VariantMoveText(variant, move) + ' ' + std::to_string(move.SuccessorIndex) + '\n';
            return text;
        }
        // No table is loaded here, so the rows carry the path and the successor's index but no
        // distance.
        Json answer = PlacementJson(variant, mask);
        Json rows = ArrayOf(moves.size());
        for (const VariantMove& move : moves) {
            Json row = ObjectOf(3);
            row["move"] = VariantMoveText(variant, move);
            row["path"] = PathOf(variant, move);
            row["index"] = move.SuccessorIndex;
            rows.push_back(std::move(row));
        }
        answer["moves"] = std::move(rows);
        return JsonLine(answer);
    });
}

int RunVariantAnalyse(const CommandLine& line, const TVariant& variant) {
    const bool json = line.Has("--json");
    // Checked before the load, so a mistyped position fails without waiting for the table. The
    // input is parsed again when it is answered.
    CheckVariantOperands(line, variant);
    const VariantTable table = LoadVariantTable(line, variant);
    const VariantGeometry geometry(variant);
    return AnswerVariantInputs(
        line, "analyse", variant, {.Json = json, .ManyLines = true}, [&](std::string_view input) {
            const VariantAnalysis analysis =
                AnalyseVariantPlacement(variant, geometry, ReadPosition(variant, input), &table);
            if (!json) {
                std::string text = DistanceText(analysis.Distance) + '\n';
                for (const VariantMove& move : analysis.Moves)
                    text += VariantMoveText(variant, move) + ' ' + DistanceText(move.Total) + '\n';
                text += "pieces:";
                // Walks the occupied squares from the lowest bit up. A piece with a negative best
                // is left out here, where the JSON form gives it null.
                for (TMask pieces = analysis.Mask; pieces; pieces &= pieces - 1) {
                    const int32_t square = __builtin_ctzll(pieces);
                    if (const int32_t best = analysis.PieceBest[static_cast<size_t>(square)]; best >= 0)
                        text += ' ' + variant.SquareName(square) + '=' + std::to_string(best);
                }
                return text + '\n';
            }
            const Json answer = VariantAnalysisJson(variant, analysis);
            return JsonLine(answer);
        });
}

int RunVariantSolve(const CommandLine& line, const TVariant& variant) {
    const bool json = line.Has("--json");
    CheckVariantOperands(line, variant);
    const VariantTable table = LoadVariantTable(line, variant);
    const VariantGeometry geometry(variant);
    return AnswerVariantInputs(line, "solve", variant, {.Json = json, .ManyLines = true}, [&](std::string_view input) {
        const TMask mask = ReadPosition(variant, input);
        std::optional<std::vector<VariantMove>> solution;
        try {
            solution = SolveVariantPlacement(variant, geometry, mask, table);
        } catch (const std::runtime_error& error) {
            throw CommandFailure(error.what());
        }
        if (!json) {
            // Out of reach is an answer and not an error, so it is printed like a solution; a
            // solution without moves gives empty text.
            if (!solution) return std::string("the house cannot be reached from this position\n");
            std::string text;
            // The number is the distance left after the move, so a solution ends on 0: Totals 3,
            // 2, 1 print as 2, 1, 0.
            for (const VariantMove& move : *solution)
                text += VariantPathText(variant, move) + ' ' + std::to_string(move.Total - 1) + '\n';
            return text;
        }
        const Json answer = VariantSolutionJson(variant, mask, solution);
        return JsonLine(answer);
    });
}

int RunVariantRandom(const CommandLine& line, const TVariant& variant) {
    line.ExpectNoOperands();
    // Tested explicitly because the fallback of 0 below is itself a distance that can be asked
    // for.
    if (!line.Has("--distance")) throw UsageError("--distance D is required: the distance of the positions to draw");
    const auto distance = static_cast<int32_t>(line.Number("--distance", 0, GreatestVariantDistance, 0));
    const auto count = static_cast<int32_t>(line.Number("--count", 1, 1'000'000, 1));
    // A given seed makes the draw repeatable on the same table; without one, random_device
    // supplies it.
    const auto seed =
        line.Has("--seed") ? static_cast<uint64_t>(line.Number("--seed", 0, INT64_MAX, 0)) : std::random_device()();
    const bool json = line.Has("--json");
    const VariantTable table = LoadVariantTable(line, variant);
    // The counts serve the draw and also give the range named in the message when nothing was
    // drawn.
    const VariantLayers layers = CountVariantLayers(table);
    std::mt19937_64 random(seed);
    const std::vector<int64_t> drawn = DrawVariantPlacements(table, layers, distance, count, random);
    if (drawn.empty())
        throw UsageError("no position of " + variant.Name() + " has distance " + std::to_string(distance) +
                         " (its distances are 0 to " + std::to_string(layers.Counts.size() - 1) + ")");
    std::string text;
    for (int64_t index : drawn) {
        const TMask mask = variant.MaskOfIndex(index);
        if (json) {
            Json answer = PlacementJson(variant, mask);
            answer["distance"] = distance;
            text += JsonLine(answer);
        } else {
            text += FormatVariantPosition(variant, mask) + '\n';
        }
    }
    Write(text);
    return 0;
}

int RunVariantStats(const CommandLine& line, const TVariant& variant) {
    line.ExpectNoOperands();
    const VariantTable table = LoadVariantTable(line, variant);
    const VariantLayers layers = CountVariantLayers(table);
    Write(line.Has("--json") ? VariantLayerJson(variant, layers, VariantTablePath(line.DataDirectory(), variant))
                             : VariantLayerText(layers));
    return 0;
}

// Loads the table and searches it for a placement whose distance breaks the rules. A wrong size,
// damage or a broken rule goes into problem and is reported with exit code 1; a missing table is a
// CommandFailure instead, as there is nothing to report on.
int RunVariantVerify(const CommandLine& line, const TVariant& variant) {
    line.ExpectNoOperands();
    if (line.Has("--sample") || line.Has("--seed"))
        throw UsageError(
            "--sample and --seed are for the default puzzle; a "
            "variant's table is checked whole");
    const std::filesystem::path path = VariantTablePath(line.DataDirectory(), variant);
    std::string problem;
    std::optional<int64_t> fault;
    // Stays 0 in the report when loading raises before the size is known.
    int64_t size = 0;
    try {
        std::optional<VariantTable> table = VariantTable::Load(variant, path);
        if (!table) throw CommandFailure("no table of " + variant.Name() + " at " + QuotePath(path));
        size = table->Size();
        fault = FindVariantTableFault(*table, 0);
        // The text is made while the table is still in scope, as it needs the stored distance; the
        // unreachable marker is mapped to -1, which DistanceText spells out.
        if (fault)
            problem =
                "the placement of index " + std::to_string(*fault) + " (" +
                FormatVariantPosition(variant, variant.MaskOfIndex(*fault)) + ") breaks the rules: distance " +
                DistanceText(table->Distance(*fault) == UnreachableVariantDistance ? -1 : table->Distance(*fault)) +
                ", not one more than its best move's";
    } catch (const WrongVariantTableSize& error) {
        problem = error.what();
    } catch (const DamagedVariantTable& error) {
        problem = error.what();
    }
    // The text, the JSON and the exit code take their verdict from here, so a finding must leave
    // problem non-empty.
    const bool sound = problem.empty();
    if (line.Has("--json")) {
        Json answer = ObjectOf(5);
        answer["variant"] = variant.Name();
        answer["table"] = path.string();
        answer["size"] = size;
        answer["problems"] = sound ? Json::array() : Json::array({problem});
        answer["sound"] = sound;
        Write(JsonLine(answer));
    } else {
        Write("table: " + OneLine(path.string()) + "\n" +
              (sound ? "every placement: ok\nsound\n" : problem + "\nNOT sound\n"));
    }
    return sound ? 0 : 1;
}

// Reads the start position, takes the operands after it as moves and grades them against the
// table. The position is parsed before the table is loaded, so a mistake in it shows at once.
int RunVariantGrade(const CommandLine& line, const TVariant& variant) {
    const std::vector<std::string>& operands = line.Operands;
    if (operands.empty())
        throw UsageError("missing argument: a position (" + std::to_string(variant.Pieces()) + " squares or an index)");
    // The position as one operand, or as the first K.
    std::string position = operands[0];
    size_t first = 1;
    // An operand of digits alone is an index, and one holding a space, comma or tab is a whole
    // position; both leave first at 1. Otherwise it is taken as a single square and the next
    // operands belong to it: with 6 pieces, operands 0 to 5 form the position and the moves start
    // at 6.
    if (operands[0].find_first_not_of("0123456789") != std::string::npos &&
        operands[0].find_first_of(" ,\t") == std::string::npos) {
        // Capped so that too few operands are still joined and left to the parser to judge.
        first = std::min<size_t>(static_cast<size_t>(variant.Pieces()), operands.size());
        position.clear();
        for (size_t k = 0; k < first; ++k) position += operands[k] + ' ';
    }
    const TMask mask = ReadPosition(variant, position);
    const std::vector<std::string> written(operands.begin() + static_cast<std::ptrdiff_t>(first), operands.end());
    const VariantTable table = LoadVariantTable(line, variant);
    const VariantGradedLine graded = GradeVariantLine(variant, VariantGeometry(variant), table, mask, written);
    if (line.Has("--json")) {
        Write(JsonLine(VariantGradeJson(variant, mask, graded)));
    } else {
        std::string text;
        for (const VariantGradedMove& move : graded.Moves)
            text += VariantMoveText(variant, move.Move) + ' ' + VariantPathText(variant, move.Move) + ' ' +
                    DistanceText(move.Distance) + ' ' + std::to_string(move.Cost) + '\n';
        Write(text + "moves " + std::to_string(graded.Moves.size()) + ", optimum " + DistanceText(graded.Optimum) +
              ", cost " + std::to_string(graded.Cost) + (graded.House ? ", in the house" : "") + '\n');
    }
    // Raised after the output, so the moves that were graded are still shown before the error.
    if (!graded.Problem.empty()) throw UsageError(graded.Problem);
    return 0;
}

}  // namespace staircase::cli
