#include "analysis/variant_analysis.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "parallel/worker_team.h"

namespace staircase {

namespace {

int32_t TotalOf(const VariantTable* table, int64_t successor) {
    if (!table) return -1;
    const uint8_t distance = table->Distance(successor);
    return distance == UnreachableVariantDistance ? -1 : distance + 1;
}

int32_t DistanceOf(const VariantTable& table, int64_t index) {
    const uint8_t distance = table.Distance(index);
    return distance == UnreachableVariantDistance ? NoVariantDistance : distance;
}

}  // namespace

std::string VariantMoveText(const TVariant& variant, const VariantMove& move) {
    return variant.SquareName(move.From()) + variant.SquareName(move.To());
}

std::string VariantPathText(const TVariant& variant, const VariantMove& move) {
    std::string text;
    for (int32_t square : move.Path) text += (text.empty() ? "" : "-") + variant.SquareName(square);
    return text;
}

std::vector<VariantMove> ListVariantMoves(const TVariant& variant, const VariantGeometry& geometry, TMask mask) {
    std::vector<VariantMove> moves;
    VisitVariantSuccessorsUntil(geometry, mask, [&](int32_t from, int32_t to, TMask successor) {
        VariantMove move;
        if (geometry.Adjacent[static_cast<size_t>(from)] >> to & 1)
            move.Path = {from, to};
        else
            move.Path = ShortestChain(geometry, mask & ~(TMask{1} << from), from, to);
        move.SuccessorIndex = variant.IndexOfMask(successor);
        moves.push_back(std::move(move));
        return false;
    });
    return moves;
}

VariantAnalysis AnalyseVariantPlacement(const TVariant& variant, const VariantGeometry& geometry, TMask mask,
                                        const VariantTable* table) {
    VariantAnalysis analysis;
    analysis.Mask = mask;
    analysis.Index = variant.IndexOfMask(mask);
    if (table) analysis.Distance = DistanceOf(*table, analysis.Index);
    analysis.Moves = ListVariantMoves(variant, geometry, mask);
    analysis.PieceBest.assign(static_cast<size_t>(variant.Squares()), -1);
    for (VariantMove& move : analysis.Moves) {
        move.Total = TotalOf(table, move.SuccessorIndex);
        int32_t& best = analysis.PieceBest[static_cast<size_t>(move.From())];
        if (move.Total >= 0 && (best < 0 || move.Total < best)) best = move.Total;
    }
    // Unreachable successors (total -1) go last.
    std::stable_sort(analysis.Moves.begin(), analysis.Moves.end(), [](const VariantMove& a, const VariantMove& b) {
        const uint32_t ka = static_cast<uint32_t>(a.Total), kb = static_cast<uint32_t>(b.Total);
        return ka < kb;
    });
    return analysis;
}

std::optional<std::vector<VariantMove>> SolveVariantPlacement(const TVariant& variant, const VariantGeometry& geometry,
                                                             TMask mask, const VariantTable& table) {
    int32_t distance = DistanceOf(table, variant.IndexOfMask(mask));
    if (distance == NoVariantDistance) return std::nullopt;
    std::vector<VariantMove> line;
    while (distance > 0) {
        std::optional<VariantMove> closer;
        for (VariantMove& move : ListVariantMoves(variant, geometry, mask))
            if (DistanceOf(table, move.SuccessorIndex) == distance - 1) {
                closer = std::move(move);
                break;
            }
        if (!closer) throw std::runtime_error("the table does not lead home from " + std::to_string(variant.IndexOfMask(mask)));
        closer->Total = distance;
        mask = variant.MaskOfIndex(closer->SuccessorIndex);
        line.push_back(std::move(*closer));
        --distance;
    }
    if (mask != variant.GoalMask()) throw std::runtime_error("the table gives distance 0 to a position other than the house");
    return line;
}

VariantLayers CountVariantLayers(const VariantTable& table) {
    VariantLayers layers;
    std::vector<int64_t> counts(256, 0);
    for (uint8_t byte : table.Bytes()) ++counts[byte];
    layers.Unreachable = counts[UnreachableVariantDistance];
    counts[UnreachableVariantDistance] = 0;
    size_t greatest = 0;
    for (size_t d = 0; d < counts.size(); ++d)
        if (counts[d]) greatest = d;
    layers.Counts.assign(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(greatest + 1));
    return layers;
}

std::vector<int64_t> DrawVariantPlacements(const VariantTable& table, const VariantLayers& layers, int32_t distance,
                                           int32_t count, std::mt19937_64& generator) {
    std::vector<int64_t> drawn;
    if (distance < 0 || static_cast<size_t>(distance) >= layers.Counts.size() || layers.Counts[static_cast<size_t>(distance)] == 0)
        return drawn;
    const int64_t size = layers.Counts[static_cast<size_t>(distance)];
    std::uniform_int_distribution<int64_t> pick(0, size - 1);
    std::vector<int64_t> ranks;
    for (int32_t k = 0; k < count; ++k) ranks.push_back(pick(generator));
    // The k-th placement at that distance, found in one pass for all draws.
    std::vector<size_t> order(ranks.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });
    drawn.assign(ranks.size(), 0);
    int64_t seen = 0;
    size_t next = 0;
    for (int64_t index = 0; index < table.Size() && next < order.size(); ++index) {
        if (table.Distance(index) != distance) continue;
        while (next < order.size() && ranks[order[next]] == seen) drawn[order[next++]] = index;
        ++seen;
    }
    return drawn;
}

std::optional<int64_t> FindVariantTableFault(const VariantTable& table, int32_t threads) {
    const TVariant& variant = table.Variant();
    const VariantGeometry geometry(variant);
    const int64_t goal = variant.IndexOfMask(variant.GoalMask());
    std::atomic<int64_t> fault{table.Size()};
    std::atomic<int64_t> nextBlock{0};
    constexpr int64_t Block = 1 << 14;
    WorkerTeam team(threads);
    team.Run([&](int32_t) {
        for (;;) {
            const int64_t first = nextBlock.fetch_add(Block);
            if (first >= table.Size() || first >= fault.load()) return;
            const int64_t last = std::min(table.Size(), first + Block);
            for (int64_t index = first; index < last; ++index) {
                const uint8_t own = table.Distance(index);
                uint8_t best = UnreachableVariantDistance;
                VisitVariantSuccessorsUntil(geometry, variant.MaskOfIndex(index), [&](int32_t, int32_t, TMask successor) {
                    best = std::min(best, table.Distance(variant.IndexOfMask(successor)));
                    return false;
                });
                const bool sound = index == goal ? own == 0
                                   : own == UnreachableVariantDistance ? best == UnreachableVariantDistance
                                                                       : best != UnreachableVariantDistance && own == best + 1;
                if (!sound) {
                    int64_t seen = fault.load();
                    while (index < seen && !fault.compare_exchange_weak(seen, index)) {}
                    return;
                }
            }
        }
    });
    if (fault.load() < table.Size()) return fault.load();
    return std::nullopt;
}

}  // namespace staircase
