/*
 * Lists the moves of a variant's position, rates them by a table of distances, plays shortest
 * lines, grades written ones, draws positions at a chosen distance and checks the table itself.
 * Positions travel as masks for move generation and as indices for table lookups, with the variant
 * converting between them. Listing moves is the base of analysis, solving and grading. Drawing
 * needs the layer counts and directory built from the same table first. The table check visits
 * successors directly, on several threads that share a block counter and the lowest fault found.
 */
#include "analysis/variant_analysis.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "model/quoted_input.h"
#include "model/variant_input.h"
#include "parallel/worker_team.h"

namespace staircase {

namespace {

// Counts the move itself, so a successor at distance 4 gives 5. No table and an unreachable
// successor both give -1, which can't be mistaken for a real total.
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
        // The shift binds before the `&`, so this tests bit `to` of the squares next to `from`. A
        // neighbour is a plain step of two squares; anything else needs a chain, searched with the
        // moving piece taken off the board so that its own start square counts as empty.
        if (geometry.Adjacent[static_cast<size_t>(from)] >> to & 1)
            move.Path = {from, to};
        else
            move.Path = ShortestChain(geometry, mask & ~(TMask{1} << from), from, to);
        move.SuccessorIndex = variant.IndexOfMask(successor);
        moves.push_back(std::move(move));
        // False lets the visit go on, so that every successor is listed.
        return false;
    });
    return moves;
}

// Without a table the moves are still listed, in generation order, with each total and each
// piece's best left at -1.
VariantAnalysis AnalyseVariantPlacement(const TVariant& variant, const VariantGeometry& geometry, TMask mask,
                                        const VariantTable* table) {
    VariantAnalysis analysis;
    analysis.Mask = mask;
    analysis.Index = variant.IndexOfMask(mask);
    if (table) analysis.Distance = DistanceOf(*table, analysis.Index);
    analysis.Moves = ListVariantMoves(variant, geometry, mask);
    // Indexed by square, not by piece; -1 stays on empty squares and on pieces with no move that
    // leads to the house.
    analysis.PieceBest.assign(static_cast<size_t>(variant.Squares()), -1);
    for (VariantMove& move : analysis.Moves) {
        move.Total = TotalOf(table, move.SuccessorIndex);
        int32_t& best = analysis.PieceBest[static_cast<size_t>(move.From())];
        if (move.Total >= 0 && (best < 0 || move.Total < best)) best = move.Total;
    }
    // Unreachable successors (total -1) go last.
    std::stable_sort(analysis.Moves.begin(), analysis.Moves.end(), [](const VariantMove& a, const VariantMove& b) {
        // The cast turns -1 into the greatest uint32_t, so totals -1, 5, 3 sort as 3, 5, -1. Equal
        // totals keep their generation order because the sort is stable.
        const uint32_t ka = static_cast<uint32_t>(a.Total), kb = static_cast<uint32_t>(b.Total);
        return ka < kb;
    });
    return analysis;
}

// Walks down the table one distance at a time, taking the first listed move to a successor exactly
// one closer, so the same position gives the same line each time. An unreachable position gives
// nothing, the house an empty line. As `distance` drops each round, the loop ends even on a
// damaged table, which raises instead.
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

// Plays the written moves from `start` until the house is reached, ignoring any after it, or until
// one is not a move of the current position, which sets Problem and keeps the moves graded so far.
VariantGradedLine GradeVariantLine(const TVariant& variant, const VariantGeometry& geometry, const VariantTable& table,
                                   TMask start, const std::vector<std::string>& written) {
    VariantGradedLine line;
    TMask mask = start;
    line.Optimum = DistanceOf(table, variant.IndexOfMask(mask));
    for (const std::string& move : written) {
        if (mask == variant.GoalMask()) break;
        // A path such as a1-c3-e5 is cut to its ends, a1e5. Only the ends are matched, because
        // they alone fix the resulting position.
        const std::string ends = move.find('-') == std::string::npos || move.size() < 4
                                     ? move
                                     : move.substr(0, 2) + move.substr(move.size() - 2);
        std::optional<VariantMove> found;
        if (ends.size() == 4)
            for (VariantMove& candidate : ListVariantMoves(variant, geometry, mask))
                if (variant.SquareOfName(ends.substr(0, 2)) == candidate.From() &&
                    variant.SquareOfName(ends.substr(2, 2)) == candidate.To()) {
                    found = std::move(candidate);
                    break;
                }
        if (!found) {
            line.Problem = "move " + std::to_string(line.Moves.size() + 1) + ", " + QuoteInput(move) +
                           ", is not a move of " + FormatVariantPosition(variant, mask);
            break;
        }
        const int32_t before = DistanceOf(table, variant.IndexOfMask(mask));
        const int32_t after = DistanceOf(table, found->SuccessorIndex);
        // From distance 5, a move to 4 costs 0, to 5 costs 1 and to 6 costs 2. When all distances
        // are known the costs add up to the excess: 7 moves to the house from an optimum of 5 cost
        // 2.
        const int32_t cost = before < 0 || after < 0 ? 0 : after + 1 - before;
        line.Cost += cost;
        // Must come before the next line, which moves `found` away.
        mask = variant.MaskOfIndex(found->SuccessorIndex);
        line.Moves.push_back({std::move(*found), after, cost});
    }
    line.House = mask == variant.GoalMask();
    return line;
}

VariantLayers CountVariantLayers(const VariantTable& table) {
    VariantLayers layers;
    std::vector<int64_t> counts(256, 0);
    for (uint8_t byte : table.Bytes()) ++counts[byte];
    layers.Unreachable = counts[UnreachableVariantDistance];
    // Cleared so that the unreachable marker is not taken for the greatest distance. If nothing is
    // reachable, `greatest` stays 0 and Counts still has one entry, so the directory's width is
    // never 0.
    counts[UnreachableVariantDistance] = 0;
    size_t greatest = 0;
    for (size_t d = 0; d < counts.size(); ++d)
        if (counts[d]) greatest = d;
    layers.Counts.assign(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(greatest + 1));
    // The directory: a second pass, now that the number of layers is known.
    const size_t width = layers.Counts.size();
    std::vector<int64_t> seen(width, 0);
    for (int64_t start = 0; start < table.Size(); start += DirectoryBlock) {
        // Each block adds a row of `width` counts taken before the block is scanned, so entry
        // block * width + d tells how many positions at distance d lie in earlier blocks.
        layers.Before.insert(layers.Before.end(), seen.begin(), seen.end());
        const int64_t end = std::min(table.Size(), start + DirectoryBlock);
        for (int64_t index = start; index < end; ++index)
            if (const uint8_t distance = table.Distance(index); distance < width) ++seen[distance];
    }
    return layers;
}

// Finds the position with zero-based `rank` among those at `distance`, in index order. The rank
// must be below the layer's count, since the final scan stops only at a match.
int64_t VariantPlacementAt(const VariantTable& table, const VariantLayers& layers, int32_t distance, int64_t rank) {
    const size_t width = layers.Counts.size();
    const auto d = static_cast<size_t>(distance);
    const int64_t blocks = static_cast<int64_t>(layers.Before.size() / width);
    // The last block with at most `rank` placements at the distance before it.
    int64_t low = 0, high = blocks - 1;
    while (low < high) {
        // Rounds up because `low = middle` must make progress: with low 3 and high 4, rounding
        // down would give 3 forever.
        const int64_t middle = (low + high + 1) / 2;
        if (layers.Before[static_cast<size_t>(middle) * width + d] <= rank)
            low = middle;
        else
            high = middle - 1;
    }
    // With 0, 3, 3, 7 positions before blocks 0 to 3, rank 3 picks block 2, skipping block 1,
    // which holds none, and the first match there is the answer.
    int64_t seen = layers.Before[static_cast<size_t>(low) * width + d];
    for (int64_t index = low * DirectoryBlock;; ++index)
        if (table.Distance(index) == distance && seen++ == rank) return index;
}

// Draws are independent, so a position can appear twice. A distance outside the layers, or an
// empty layer, gives an empty list and leaves the generator untouched.
std::vector<int64_t> DrawVariantPlacements(const VariantTable& table, const VariantLayers& layers, int32_t distance,
                                           int32_t count, std::mt19937_64& generator) {
    std::vector<int64_t> drawn;
    if (distance < 0 || static_cast<size_t>(distance) >= layers.Counts.size() ||
        layers.Counts[static_cast<size_t>(distance)] == 0)
        return drawn;
    std::uniform_int_distribution<int64_t> pick(0, layers.Counts[static_cast<size_t>(distance)] - 1);
    for (int32_t k = 0; k < count; ++k) drawn.push_back(VariantPlacementAt(table, layers, distance, pick(generator)));
    return drawn;
}

// Checks each position against its successors alone and returns the lowest index that fails,
// whatever the number of threads.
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
            // Blocks are handed out in ascending order, so once a fault is known, every block
            // below it already has a worker that will finish it or find a lower fault.
            if (first >= table.Size() || first >= fault.load()) return;
            const int64_t last = std::min(table.Size(), first + Block);
            for (int64_t index = first; index < last; ++index) {
                const uint8_t own = table.Distance(index);
                uint8_t best = UnreachableVariantDistance;
                VisitVariantSuccessorsUntil(geometry, variant.MaskOfIndex(index), [&](int32_t, int32_t, TMask successor) {
                    best = std::min(best, table.Distance(variant.IndexOfMask(successor)));
                    return false;
                });
                // The goal must hold 0; an unreachable position may have only unreachable
                // successors; any other must be one above its closest successor, so 5 needs a best
                // of 4. A 0 elsewhere fails, as best + 1 is at least 1.
                const bool sound = index == goal ? own == 0
                                   : own == UnreachableVariantDistance ? best == UnreachableVariantDistance
                                                                       : best != UnreachableVariantDistance && own == best + 1;
                if (!sound) {
                    int64_t seen = fault.load();
                    // A failed exchange reloads `seen`, so the loop ends once this index is stored
                    // or a lower one is there.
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
