// Questions about a variant's position answered from its table: the distance,
// every move with its total (best first), each piece's best, a shortest way
// home, the placements per distance and random positions at a distance.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/variant.h"
#include "moves/variant_moves.h"
#include "table/variant_table.h"

namespace staircase {

// A move of a variant's position: one per position it leads to, shown by a
// step or, where only chains reach the square, by a shortest chain.
struct VariantMove {
    std::vector<int32_t> Path;  // squares: the one left, then each landed on
    int64_t SuccessorIndex = 0;
    int32_t Total = -1;         // successor's distance + 1; -1 without a table or when unreachable

    int32_t From() const { return Path.front(); }
    int32_t To() const { return Path.back(); }
};

// "c3e5" and "c3-e3-e5".
std::string VariantMoveText(const TVariant& variant, const VariantMove& move);
std::string VariantPathText(const TVariant& variant, const VariantMove& move);

inline constexpr int32_t NoVariantDistance = -1;

struct VariantAnalysis {
    TMask Mask = 0;
    int64_t Index = 0;
    int32_t Distance = NoVariantDistance;  // -1 without a table or when the house is out of reach
    std::vector<VariantMove> Moves;        // ascending by total (stable), unreachable ones last
    std::vector<int32_t> PieceBest;        // by square: the best total of the piece there, -1 for none
};

// Every move of a placement in order: pieces by ascending square, each
// piece's targets ascending.
std::vector<VariantMove> ListVariantMoves(const TVariant& variant, const VariantGeometry& geometry, TMask mask);

// `table` may be null: the moves then carry no totals.
VariantAnalysis AnalyseVariantPlacement(const TVariant& variant, const VariantGeometry& geometry, TMask mask,
                                        const VariantTable* table);

// Moves into the house, each one closer: of the moves one closer, the first
// listed. Empty for the house itself; nullopt when the house is out of reach.
// Raises std::runtime_error when the table does not lead home.
std::optional<std::vector<VariantMove>> SolveVariantPlacement(const TVariant& variant, const VariantGeometry& geometry,
                                                             TMask mask, const VariantTable& table);

// A line of written moves played from a placement, each graded: the distance
// after it and its cost (distance after + 1 - distance before; 0 for a best
// move, and where the house is out of reach).
struct VariantGradedMove {
    VariantMove Move;
    int32_t Distance = NoVariantDistance;
    int32_t Cost = 0;
};
struct VariantGradedLine {
    int32_t Optimum = NoVariantDistance;  // the start's distance
    std::vector<VariantGradedMove> Moves;
    int64_t Cost = 0;
    bool House = false;   // the line ends in the house
    std::string Problem;  // the first written move that is no move, or empty
};

// Plays `written` (each by its ends, "e3f4", or its path, "c3-e3-e5") from
// `start` until the house or a move that is none.
VariantGradedLine GradeVariantLine(const TVariant& variant, const VariantGeometry& geometry, const VariantTable& table,
                                   TMask start, const std::vector<std::string>& written);

// The placements at each distance (index = distance) and those out of reach,
// and where each distance's placements lie: Before[b * Counts.size() + d] is
// how many placements at distance d come before block b of the table (blocks
// of DirectoryBlock indices), so that the k-th of a layer is found by a
// search over the blocks and a scan of one.
inline constexpr int64_t DirectoryBlock = int64_t{1} << 16;
struct VariantLayers {
    std::vector<int64_t> Counts;
    int64_t Unreachable = 0;
    std::vector<int64_t> Before;  // made by CountVariantLayers only
};
VariantLayers CountVariantLayers(const VariantTable& table);

// The index of the `rank`-th placement (from 0) at `distance`, in index
// order; `layers` must come from CountVariantLayers of the same table.
int64_t VariantPlacementAt(const VariantTable& table, const VariantLayers& layers, int32_t distance, int64_t rank);

// `count` indices at `distance` drawn uniformly (with repeats) by the
// generator; empty when no placement has that distance.
std::vector<int64_t> DrawVariantPlacements(const VariantTable& table, const VariantLayers& layers, int32_t distance,
                                           int32_t count, std::mt19937_64& generator);

// Holds the table to the rules: the house alone at 0, every other reachable
// placement one more than its best successor, an unreachable one with no
// reachable successor. Returns the first index that breaks them, if any.
std::optional<int64_t> FindVariantTableFault(const VariantTable& table, int32_t threads);

}  // namespace staircase
