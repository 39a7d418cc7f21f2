// How many positions have each distance, as both stats (reading a table) and
// build (from the passes it ran) print it: one text, one JSON form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/layer_sizes.h"

namespace staircase::cli {

// The sizes a build's passes give: pass L's count is the positions at
// distance L, the first counting the goal (distance 0) in.
LayerSizes SizesFromPasses(const std::vector<int64_t>& passCounts);

// A line per distance from 0 to the greatest with its count and a bar of #,
// then the total.
std::string LayerReportText(const LayerSizes& sizes);

// {"table":PATH,"layers":[{"distance":0,"positions":1},...],
//  "greatest_distance":16,"total":254186856}, one JSON line.
std::string LayerReportJson(const LayerSizes& sizes, const std::filesystem::path& table);

// Why random cannot draw at `distance` from a table whose layers are `sizes`
// when that layer is empty: "no position has distance D (the distances in this
// table go from 0 to G)".
std::string EmptyLayerMessage(const LayerSizes& sizes, int32_t distance);

}  // namespace staircase::cli
