/*
 * Turns a variant's placements, analyses, solutions, graded lines and layer counts into the JSON
 * and text that the commands print. The JSON answers about one position start from PlacementJson
 * and add their own fields, so variant, position and index come out alike. Squares travel as bit
 * numbers in a mask and become names through the variant; a distance that may be out of reach goes
 * through DistanceJson, which makes a negative value null. Nothing here keeps state between calls.
 */
#include "cli/variant_answers.h"

#include <cstdio>

namespace staircase::cli {

namespace {

// Takes the lowest set bit as a square number, then clears it with mask & (mask - 1), so the names
// come in ascending square order: 0b10100 gives squares 2 and 4. The loop test also keeps zero
// away from __builtin_ctzll, whose result is undefined for it.
Json SquaresOf(const TVariant& variant, TMask mask) {
    Json squares = ArrayOf(static_cast<size_t>(variant.Pieces()));
    for (; mask; mask &= mask - 1) squares.push_back(variant.SquareName(__builtin_ctzll(mask)));
    return squares;
}

}  // namespace

Json PlacementJson(const TVariant& variant, TMask mask) {
    Json answer = ObjectOf(3);
    answer["variant"] = variant.Name();
    answer["position"] = SquaresOf(variant, mask);
    answer["index"] = variant.IndexOfMask(mask);
    return answer;
}

Json PathOf(const TVariant& variant, const VariantMove& move) {
    Json path = ArrayOf(move.Path.size());
    for (int32_t square : move.Path) path.push_back(variant.SquareName(square));
    return path;
}

Json DistanceJson(int32_t distance) { return distance < 0 ? Json() : Json(distance); }
std::string DistanceText(int32_t distance) { return distance < 0 ? "unreachable" : std::to_string(distance); }

Json VariantAnalysisJson(const TVariant& variant, const VariantAnalysis& analysis) {
    Json answer = PlacementJson(variant, analysis.Mask);
    answer["distance"] = DistanceJson(analysis.Distance);
    Json rows = ArrayOf(analysis.Moves.size());
    for (const VariantMove& move : analysis.Moves) {
        Json row = ObjectOf(4);
        row["move"] = VariantMoveText(variant, move);
        row["path"] = PathOf(variant, move);
        row["total"] = DistanceJson(move.Total);
        row["index"] = move.SuccessorIndex;
        rows.push_back(std::move(row));
    }
    answer["moves"] = std::move(rows);
    Json pieces = ObjectOf(static_cast<size_t>(variant.Pieces()));
    // PieceBest is indexed by square, so the walk over the mask picks the entries of the occupied
    // squares; a negative one is written as null.
    for (TMask rest = analysis.Mask; rest; rest &= rest - 1) {
        const int32_t square = __builtin_ctzll(rest);
        pieces[variant.SquareName(square)] = DistanceJson(analysis.PieceBest[static_cast<size_t>(square)]);
    }
    answer["pieces"] = std::move(pieces);
    return answer;
}

Json VariantSolutionJson(const TVariant& variant, TMask mask, const std::optional<std::vector<VariantMove>>& solution) {
    Json answer = PlacementJson(variant, mask);
    // No solution becomes -1 and so null, while an empty list of moves gives distance 0.
    answer["distance"] = DistanceJson(solution ? static_cast<int32_t>(solution->size()) : -1);
    Json rows = ArrayOf(solution ? solution->size() : 0);
    for (const VariantMove& move : solution ? *solution : std::vector<VariantMove>{}) {
        Json row = ObjectOf(4);
        row["move"] = VariantMoveText(variant, move);
        row["path"] = PathOf(variant, move);
        row["index"] = move.SuccessorIndex;
        // Total counts the move itself, so one less is what remains after it: a move with Total 7
        // leaves 6.
        row["distance"] = move.Total - 1;
        rows.push_back(std::move(row));
    }
    answer["moves"] = std::move(rows);
    return answer;
}

Json VariantGradeJson(const TVariant& variant, TMask start, const VariantGradedLine& line) {
    Json answer = PlacementJson(variant, start);
    answer["distance"] = DistanceJson(line.Optimum);
    Json rows = ArrayOf(line.Moves.size());
    for (const VariantGradedMove& graded : line.Moves) {
        Json row = ObjectOf(5);
        row["move"] = VariantMoveText(variant, graded.Move);
        row["path"] = PathOf(variant, graded.Move);
        row["index"] = graded.Move.SuccessorIndex;
        row["distance"] = DistanceJson(graded.Distance);
        row["cost"] = graded.Cost;
        rows.push_back(std::move(row));
    }
    answer["moves"] = std::move(rows);
    Json summary = ObjectOf(4);
    summary["moves"] = line.Moves.size();
    summary["optimum"] = DistanceJson(line.Optimum);
    summary["cost"] = line.Cost;
    summary["house"] = line.House;
    answer["summary"] = std::move(summary);
    // The field is present only when there is a problem; the moves in the line stay in the answer
    // beside it.
    if (!line.Problem.empty()) answer["error"] = line.Problem;
    return answer;
}

std::string VariantLayerText(const VariantLayers& layers) {
    constexpr int64_t BarWidth = 40;
    // Starting from 1 keeps the division below defined when there are no counts or they are all
    // zero.
    int64_t largest = 1;
    for (int64_t count : layers.Counts) largest = std::max(largest, count);
    std::string text = "distance   positions\n";
    int64_t total = 0;
    char row[96];
    for (size_t distance = 0; distance < layers.Counts.size(); ++distance) {
        const int64_t count = layers.Counts[distance];
        total += count;
        // Bars are scaled to the largest layer, and a layer with positions gets at least one mark.
        // With a largest count of 1000, 500 gives 20 marks, and 3 gives 120 / 1000 = 0, raised to
        // 1.
        const int64_t marks = count == 0 ? 0 : std::max<int64_t>(1, count * BarWidth / largest);
        std::snprintf(row, sizeof row, "%8zu %11lld  ", distance, static_cast<long long>(count));
        text += row + std::string(static_cast<size_t>(marks), '#') + '\n';
    }
    // Unreachable placements take no part in the scale of the bars but do count in the total.
    if (layers.Unreachable > 0) {
        std::snprintf(row, sizeof row, "%8s %11lld\n", "none", static_cast<long long>(layers.Unreachable));
        text += row;
        total += layers.Unreachable;
    }
    std::snprintf(row, sizeof row, "%8s %11lld\n", "total", static_cast<long long>(total));
    return text + row;
}

std::string VariantLayerJson(const TVariant& variant, const VariantLayers& layers, const std::filesystem::path& path) {
    Json answer = ObjectOf(6);
    answer["variant"] = variant.Name();
    answer["table"] = path.string();
    Json rows = ArrayOf(layers.Counts.size());
    for (size_t distance = 0; distance < layers.Counts.size(); ++distance) {
        Json row = ObjectOf(2);
        row["distance"] = distance;
        row["positions"] = layers.Counts[distance];
        rows.push_back(std::move(row));
    }
    answer["layers"] = std::move(rows);
    answer["greatest_distance"] = layers.Counts.size() - 1;
    answer["unreachable"] = layers.Unreachable;
    answer["total"] = variant.PlacementCount();
    return JsonLine(answer);
}

}  // namespace staircase::cli
