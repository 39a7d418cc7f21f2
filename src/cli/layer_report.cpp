/*
 * Makes the layer sizes from a build's pass counts and prints them as a text table or as JSON.
 * Both forms run from distance 0 to GreatestDistance and add up the total on the way, so an empty
 * layer in between is still listed.
 */
#include "cli/layer_report.h"

#include <algorithm>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/json_fields.h"

namespace staircase::cli {

LayerSizes SizesFromPasses(const std::vector<int64_t>& passCounts) {
    LayerSizes sizes{};
    // The first pass fills layer 1, so everything moves up by one; passes beyond the last layer
    // are left out.
    for (size_t pass = 0; pass < passCounts.size() && pass + 1 < sizes.size(); ++pass)
        sizes[pass + 1] = passCounts[pass];
    // Takes the goal out of the first pass: counts of 5 and 7 give layers of 1, 4 and 7. Both
    // assignments belong to the if.
    if (sizes[1] > 0) sizes[0] = 1, sizes[1] -= 1;
    return sizes;
}

std::string LayerReportText(const LayerSizes& sizes) {
    // The largest layer gets a bar this long and the others their share, rounded down: with 1000
    // as the largest, 500 gets 20 marks.
    constexpr int64_t BarWidth = 40;
    // At least 1, so that sizes that are all zero do not divide by zero.
    const int64_t largest = std::max<int64_t>(1, *std::max_element(sizes.begin(), sizes.end()));
    std::string text = "distance   positions\n";
    int64_t total = 0;
    for (int32_t distance = 0; distance <= GreatestDistance(sizes); ++distance) {
        const int64_t count = sizes[static_cast<size_t>(distance)];
        total += count;
        // Every layer that has positions gets at least one mark.
        const int64_t marks = count == 0 ? 0 : std::max<int64_t>(1, count * BarWidth / largest);
        char row[64];
        std::snprintf(row, sizeof row, "%8d %11lld  ", distance, static_cast<long long>(count));
        text += row + std::string(static_cast<size_t>(marks), '#') + '\n';
    }
    char last[64];
    std::snprintf(last, sizeof last, "%8s %11lld\n", "total", static_cast<long long>(total));
    return text + last;
}

std::string LayerReportJson(const LayerSizes& sizes, const std::filesystem::path& table) {
    const int32_t greatest = GreatestDistance(sizes);
    Json layers = ArrayOf(static_cast<size_t>(greatest) + 1);
    int64_t total = 0;
    for (int32_t distance = 0; distance <= greatest; ++distance) {
        Json layer = ObjectOf(2);
        layer["distance"] = distance;
        layer["positions"] = sizes[static_cast<size_t>(distance)];
        layers.push_back(std::move(layer));
        total += sizes[static_cast<size_t>(distance)];
    }
    Json answer = ObjectOf(4);
    answer["table"] = OneLine(table.string());
    answer["layers"] = std::move(layers);
    answer["greatest_distance"] = greatest;
    answer["total"] = total;
    return JsonLine(answer);
}

std::string EmptyLayerMessage(const LayerSizes& sizes, int32_t distance) {
    return "no position has distance " + std::to_string(distance) + " (the distances in this table go from 0 to " +
           std::to_string(GreatestDistance(sizes)) + ")";
}

}  // namespace staircase::cli
