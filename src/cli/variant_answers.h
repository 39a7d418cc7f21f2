// The JSON and text answers about a variant's positions, shared by the tool
// and the server: the same fields as the default puzzle's answers, with the
// variant named, and null for a distance where the house is out of reach.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/variant_analysis.h"
#include "cli/json_fields.h"

namespace staircase::cli {

// {"variant":"5x5-6","position":[...],"index":N}
Json PlacementJson(const TVariant& variant, TMask mask);
Json PathOf(const TVariant& variant, const VariantMove& move);
Json DistanceJson(int32_t distance);
std::string DistanceText(int32_t distance);

// analyse --json: distance, moves best first with path, total and index, pieces.
Json VariantAnalysisJson(const TVariant& variant, const VariantAnalysis& analysis);
// solve --json: distance (null when out of reach) and the moves home.
Json VariantSolutionJson(const TVariant& variant, TMask mask, const std::optional<std::vector<VariantMove>>& solution);

// grade --json: each move graded, the summary, and the error after a move
// that is none.
Json VariantGradeJson(const TVariant& variant, TMask start, const VariantGradedLine& line);

// The placements per distance, as stats and build print them.
std::string VariantLayerText(const VariantLayers& layers);
// stats --json, naming the table by `path`.
std::string VariantLayerJson(const TVariant& variant, const VariantLayers& layers, const std::filesystem::path& path);

}  // namespace staircase::cli
