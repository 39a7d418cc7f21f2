// The subcommands that look at the table's layers, the positions at one
// distance: random draws puzzles from one layer, stats counts them all.
#include <random>
#include <string>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/variant_commands.h"
#include "cli/commands.h"
#include "cli/json_fields.h"
#include "cli/layer_report.h"
#include "table/data_file.h"
#include "analysis/layer_sizes.h"
#include "analysis/random_draw.h"
#include "model/position_index.h"
#include "model/position_text.h"

namespace staircase::cli {

namespace {

// Answers two subcommands that need the whole distance table: one draws positions from a single
// layer, the other counts every layer. Both hand over to the variant code first, refuse operands,
// load the table and write their result with one Write. The random command reads its numbers
// before the load, so a wrong one costs no loading time. All its answers are held in one string
// until the end, and this limit on the count also bounds that string.
constexpr int64_t MostDrawn = 1'000'000;

constexpr OptionSpec RandomOptions[] = {
    {"--distance", "D", "the distance of the positions to draw (1 to 16 in a complete table)", true},
    {"--count", "N", "how many positions to draw (default 1, at most 1000000)"},
    {"--seed", "S", "the seed of the draw: the same seed gives the same positions\n(default: a new one each time)"},
    DataOption,
    {"--json", "", "print JSON Lines instead of text, one object per position"},
    VariantOption,
};

constexpr CommandSpec RandomSpec{
    "random", "", "print positions drawn at random from those at one distance",
    "Prints N positions, each drawn uniformly at random from all positions at\n"
    "exactly distance D (draws are independent, so a small layer may repeat\n"
    "one), one per line as ten ascending squares: puzzles that take exactly D\n"
    "moves. A distance no position has is an error.\n"
    "JSON Lines: {\"position\":[...],\"index\":N,\"distance\":D} per position\n",
    RandomOptions,
    "  staircase-cli random --distance 12 --count 5 --seed 7 --data .\n"};

constexpr OptionSpec StatsOptions[] = {DataOption, JsonObjectOption, VariantOption};

constexpr CommandSpec StatsSpec{
    "stats", "", "print how many positions have each distance",
    "Reads the table (no build) and prints for each distance from 0 to the\n"
    "greatest how many positions have it, with a bar, then the total.\n"
    "JSON: {\"table\":PATH,\"layers\":[{\"distance\":0,\"positions\":1},...],\n"
    "\"greatest_distance\":16,\"total\":254186856}\n",
    StatsOptions,
    "  staircase-cli stats --data .\n"};

}  // namespace

const CommandSpec& RandomCommand() { return RandomSpec; }
const CommandSpec& StatsCommand() { return StatsSpec; }

int RunRandom(const Arguments& args) {
    return RunCommand(RandomSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantRandom(line, *variant);
        line.ExpectNoOperands();
        // Tested by itself because Number would otherwise return its default of 0 for a missing
        // option, and 0 is a valid distance.
        if (!line.Has("--distance")) throw UsageError("--distance D is required: the distance of the positions to draw");
        const auto distance = static_cast<int32_t>(line.Number("--distance", 0, MaxStoredDistance, 0));
        const auto count = static_cast<int32_t>(line.Number("--count", 1, MostDrawn, 1));
        // A given seed is at most INT64_MAX, the greatest value the signed Number can return.
        // Without the option the seed comes from the system and is not printed, so such a draw
        // cannot be repeated.
        const auto seed = line.Has("--seed") ? static_cast<uint64_t>(line.Number("--seed", 0, INT64_MAX, 0))
                                             : std::random_device()();
        const bool json = line.Has("--json");
        const std::unique_ptr<THuf> table = LoadTable(line.DataDirectory());

        // A distance can lie in the accepted range and still have no positions, which only the
        // loaded table can tell. This must come before the draw, as there is nothing to draw from
        // an empty layer. The sizes of all layers are counted only for the message.
        if (CountAtDistance(*table, distance) == 0) throw UsageError(EmptyLayerMessage(CountLayerSizes(*table), distance));
        // The C++ standard fixes the numbers this engine produces for a seed. One engine serves
        // the whole draw, so the positions depend on the seed, the distance, the count and the
        // table.
        std::mt19937_64 random(seed);
        std::string text;
        for (int32_t index : DrawAtDistance(*table, distance, count, random)) {
            TPosition position;
            IndexToPosition(index, position);
            if (json) {
                // The distance needs no lookup, since every drawn index comes from that layer.
                text += JsonLine(DrawnPositionJson(position, distance));
            } else {
                text += FormatPosition(position) + '\n';
            }
        }
        Write(text);
        return 0;
    });
}

int RunStats(const Arguments& args) {
    return RunCommand(StatsSpec, args, [](const CommandLine& line) {
        if (const std::optional<TVariant> variant = ChosenVariant(line)) return RunVariantStats(line, *variant);
        line.ExpectNoOperands();
        // Kept in a variable because it is used twice: to load the table and to name the table's
        // file in the JSON report.
        const std::filesystem::path directory = line.DataDirectory();
        const std::unique_ptr<THuf> table = LoadTable(directory);
        const LayerSizes sizes = CountLayerSizes(*table);
        Write(line.Has("--json") ? LayerReportJson(sizes, DataFilePath(directory)) : LayerReportText(sizes));
        return 0;
    });
}

}  // namespace staircase::cli
