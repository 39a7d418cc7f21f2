// variants: every puzzle the tool knows, with what its table takes and
// whether it is in the data folder.
#include <cstdio>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_fields.h"
#include "model/variant.h"
#include "model/variant_input.h"
#include "search/variant_build.h"
#include "table/data_file.h"
#include "table/variant_table.h"

namespace staircase::cli {

namespace {

constexpr OptionSpec VariantsOptions[] = {DataOption, JsonObjectOption};

constexpr CommandSpec VariantsSpec{
    "variants", "", "list every puzzle: board, pieces, table size and build memory",
    "Lists every variant NxN-K (an NxN board's upper-right corner, K pieces) with\n"
    "its placements, its table's size (one byte per placement), the memory its\n"
    "build takes, and whether its table is in DIR. Every command takes\n"
    "--variant NxN-K; 6x6-10 is the default.\n"
    "JSON: {\"variants\":[{\"variant\":\"4x4-3\",\"board\":4,\"pieces\":3,\"placements\":N,\n"
    "\"house\":[...],\"start\":[...],\"table_bytes\":N,\"build_memory_bytes\":N,\n"
    "\"table\":B,\"default\":B},...]}\n",
    VariantsOptions,
    "  staircase-cli variants --data .\n"};

// The default table's build holds its own packed store, about 350 MB.
constexpr int64_t DefaultBuildMemory = 350'000'000;

// Units are decimal, in steps of 1000: 254,186,856 bytes are shown as "254 MB". Megabytes run up
// to 10,000,000,000 bytes, so a table of several thousand MB is not rounded to a few whole GB.
std::string Size(int64_t bytes) {
    char text[32];
    if (bytes < 1'000'000)
        std::snprintf(text, sizeof text, "%.0f kB", static_cast<double>(bytes + 999) / 1e3);
    else if (bytes < 10'000'000)
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    else if (bytes < 10'000'000'000)
        std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / 1e6);
    else
        std::snprintf(text, sizeof text, "%.0f GB", static_cast<double>(bytes) / 1e9);
    return text;
}

// Tests for the file's existence and nothing more; its size and contents are not looked at. An
// error while looking, such as a folder that may not be searched, gives false instead of an
// exception that RunCommand would not catch.
bool TablePresent(const std::filesystem::path& folder, const TVariant& variant) {
    std::error_code error;
    return std::filesystem::exists(variant.IsDefault() ? DataFilePath(folder) : VariantTablePath(folder, variant), error);
}

}  // namespace

const CommandSpec& VariantsCommand() { return VariantsSpec; }

int RunVariants(const Arguments& args) {
    return RunCommand(VariantsSpec, args, [](const CommandLine& line) {
        line.ExpectNoOperands();
        // Resolved before any output, so a bad --data ends in an error line alone and not in half
        // a list.
        const std::filesystem::path folder = line.DataDirectory();
        if (line.Has("--json")) {
            Json list = ArrayOf(AllVariants().size());
            for (const TVariant& variant : AllVariants()) {
                // Matches the ten fields assigned below.
                Json entry = ObjectOf(10);
                entry["variant"] = variant.Name();
                entry["board"] = variant.Size();
                entry["pieces"] = variant.Pieces();
                entry["placements"] = variant.PlacementCount();
                Json house = ArrayOf(static_cast<size_t>(variant.Pieces()));
                // Each round names the lowest set bit's square and m &= m - 1 clears that bit, so
                // squares come in ascending bit order: binary 1010 gives 1, then 3. Stopping at
                // zero also matters because __builtin_ctzll is undefined for 0.
                for (TMask m = variant.GoalMask(); m; m &= m - 1) house.push_back(variant.SquareName(__builtin_ctzll(m)));
                Json start = ArrayOf(static_cast<size_t>(variant.Pieces()));
                for (TMask m = variant.StartMask(); m; m &= m - 1) start.push_back(variant.SquareName(__builtin_ctzll(m)));
                entry["house"] = std::move(house);
                entry["start"] = std::move(start);
                // The same number as the placements, since a table holds one byte for each.
                entry["table_bytes"] = variant.PlacementCount();
                entry["build_memory_bytes"] =
                    variant.IsDefault() ? DefaultBuildMemory : EstimateVariantBuild(variant, 0).MemoryBytes;
                entry["table"] = TablePresent(folder, variant);
                entry["default"] = variant.IsDefault();
                list.push_back(std::move(entry));
            }
            Json answer = ObjectOf(1);
            answer["variants"] = std::move(list);
            Write(JsonLine(answer));
            return 0;
        }
        // The headings are spaced by hand to the row format below: the first three number columns
        // end at characters 25, 36 and 51. A width changed in one place has to be changed in the
        // other.
        std::string text = "variant        placements      table   build memory  in " + OneLine(folder.string()) + "\n";
        for (const TVariant& variant : AllVariants()) {
            char row[160];
            // The same choice as for build_memory_bytes in the JSON, so both forms of output
            // agree.
            const int64_t memory = variant.IsDefault() ? DefaultBuildMemory : EstimateVariantBuild(variant, 0).MemoryBytes;
            // The cast fits %lld, as int64_t may be a plain long. The texts behind the c_str()
            // calls are temporaries that live until this call is done, which is long enough
            // because snprintf copies them into `row`.
            std::snprintf(row, sizeof row, "%-8s %16lld %10s %14s  %s%s\n", variant.Name().c_str(),
                          static_cast<long long>(variant.PlacementCount()), Size(variant.PlacementCount()).c_str(),
                          Size(memory).c_str(), TablePresent(folder, variant) ? "yes" : "no",
                          variant.IsDefault() ? " (default)" : "");
            text += row;
        }
        Write(text);
        return 0;
    });
}

}  // namespace staircase::cli
