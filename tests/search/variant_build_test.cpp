// The variants' moves and builds against plain references: the default's
// successors against the move generator, and whole small tables against a
// breadth-first search over sets of placements written for clarity.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "model/position_index.h"
#include "model/position_text.h"
#include "model/variant_input.h"
#include "moves/move_generator.h"
#include "moves/variant_moves.h"
#include "scratch_folder.h"
#include "search/variant_build.h"
#include "analysis/variant_analysis.h"
#include "table/variant_table.h"

namespace staircase {
namespace {

using testing::ScratchFolder;

// Collects what the visitor is given into a set, which compares without regard to order. Since a
// set would hide a repeat, each insertion is checked on the way. The callback returns false so
// that the visit runs through to the end.
std::set<TMask> Successors(const TVariant& variant, TMask mask) {
    const VariantGeometry geometry(variant);
    std::set<TMask> successors;
    VisitVariantSuccessorsUntil(geometry, mask, [&](int32_t, int32_t, TMask successor) {
        EXPECT_TRUE(successors.insert(successor).second) << "listed twice";
        return false;
    });
    return successors;
}

TEST(VariantMoves, DefaultSuccessorsAreTheGenerators) {
    const TVariant& variant = DefaultVariant();
    std::mt19937_64 generator(11);
    std::uniform_int_distribution<int32_t> pick(0, PositionCount - 1);
    for (int k = 0; k < 3000; ++k) {
        TPosition position;
        // Round 0 takes a fixed index, the others random ones; the generator's seed is fixed, so a
        // failure comes back on the next run with the same library.
        IndexToPosition(k == 0 ? 253'873'520 : pick(generator), position);
        std::set<TMask> expected;
        // The two sides hold positions in different forms, so both pass through the text form to
        // become masks. The set also merges successors that the generator lists more than once.
        for (const TPosition& successor : GenerateMoves(position))
            expected.insert(ParseVariantPosition(variant, FormatPosition(successor)));
        ASSERT_EQ(Successors(variant, ParseVariantPosition(variant, FormatPosition(position))), expected)
            << FormatPosition(position);
    }
}

// The rules again, on (file, rank) pairs: steps, and chains followed square
// by square without landing twice.
struct ReferenceRules {
    explicit ReferenceRules(const TVariant& variant) : variant(variant) {}

    // The square must be on the board: on a 4x4 board (1, -1) would read bit 3, which is (0, 3).
    // Callers therefore test OnBoard first.
    bool Occupied(TMask mask, int r, int c) const { return mask >> (variant.Size() * r + c) & 1; }
    bool OnBoard(int r, int c) const { return r >= 0 && c >= 0 && r < variant.Size() && c < variant.Size(); }

    // Adds to `landed` every square the piece can reach by jumps from (r, c), depth first.
    // `others` leaves the moving piece out, so its starting square counts as empty and it cannot
    // jump over itself.
    void Chain(TMask others, int r, int c, std::set<int>& landed) const {
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc) continue;
                const int lr = r + 2 * dr, lc = c + 2 * dc;
                const int square = variant.Size() * lr + lc;
                // The landing square is tested for the board before any bit is read. If it is on
                // the board, so is the square halfway to it, which needs no test of its own.
                if (!OnBoard(lr, lc) || !Occupied(others, r + dr, c + dc) || Occupied(others, lr, lc) ||
                    landed.count(square))
                    continue;
                // Marked before going deeper: otherwise two squares with a piece between them
                // would send the chain back and forth without end.
                landed.insert(square);
                Chain(others, lr, lc, landed);
            }
    }

    std::set<TMask> Successors(TMask mask) const {
        std::set<TMask> result;
        const int n = variant.Size();
        for (int from = 0; from < n * n; ++from) {
            if (!(mask >> from & 1)) continue;
            const TMask others = mask & ~(TMask{1} << from);
            const int r = from / n, c = from % n;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr || dc) && OnBoard(r + dr, c + dc) && !Occupied(mask, r + dr, c + dc))
                        result.insert(others | TMask{1} << (n * (r + dr) + c + dc));
            // The start is in the set from the outset, so a chain that circles back stops there;
            // it is left out below, because ending where it began is no move.
            std::set<int> landed{from};
            Chain(others, r, c, landed);
            for (int square : landed)
                if (square != from) result.insert(others | TMask{1} << square);
        }
        return result;
    }

    // Held by reference, so the variant must outlive the rules.
    const TVariant& variant;
};

// Searches outward from the goal, layer by layer. Steps and jump chains can both be played
// backwards, so the distance from the goal is also the distance to it. Placements never reached
// keep UnreachableDistance.
std::vector<uint8_t> ReferenceTable(const TVariant& variant) {
    const ReferenceRules rules(variant);
    std::vector<uint8_t> table(static_cast<size_t>(variant.PlacementCount()), UnreachableDistance);
    std::vector<TMask> layer{variant.GoalMask()};
    table[static_cast<size_t>(variant.IndexOfMask(variant.GoalMask()))] = 0;
    for (uint8_t distance = 1; !layer.empty(); ++distance) {
        std::vector<TMask> next;
        for (TMask mask : layer)
            for (TMask successor : rules.Successors(mask)) {
                uint8_t& byte = table[static_cast<size_t>(variant.IndexOfMask(successor))];
                // The same value marks a placement not yet seen. The first layer to reach one
                // gives its shortest distance, so later arrivals must not overwrite it.
                if (byte != UnreachableDistance) continue;
                byte = distance;
                next.push_back(successor);
            }
        layer = std::move(next);
    }
    return table;
}

// A file that cannot be opened gives an empty vector, which the caller's size check then reports.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The name must be one FindVariant knows, as the result is used unchecked. A failed ASSERT here
// leaves only this helper, so a calling loop still goes on to its next variant.
void ExpectBuildMatchesReference(const char* name, int32_t threads) {
    SCOPED_TRACE(std::string(name) + " on " + std::to_string(threads) + " threads");
    const TVariant variant = *FindVariant(name);
    ScratchFolder folder("variant-build");
    const std::filesystem::path path = folder.Path() / variant.TableFileName();
    std::vector<VariantLayerReport> reports;
    const VariantBuildResult result =
        BuildVariantTable(variant, path, {.Threads = threads, .Layer = [&](const VariantLayerReport& report) {
                                              reports.push_back(report);
                                          }, .Writing = {}});
    ASSERT_FALSE(result.Stopped);
    const std::vector<uint8_t> expected = ReferenceTable(variant);
    const std::vector<uint8_t> built = FileBytes(path);
    // Must stop on a mismatch, since the loop below indexes both vectors by the size of one.
    ASSERT_EQ(built.size(), expected.size());
    for (size_t k = 0; k < built.size(); ++k)
        ASSERT_EQ(int(built[k]), int(expected[k])) << "index " << k << ": " << FormatVariantPosition(variant, variant.MaskOfIndex(int64_t(k)));
    // The counts reported are the table's, and nothing but the table is left.
    std::map<int, int64_t> counts;
    for (uint8_t byte : expected) ++counts[byte];
    // The counts start at distance 0 and must be one more than the layers reported.
    ASSERT_EQ(result.LayerCounts.size(), reports.size() + 1);
    for (size_t d = 0; d < result.LayerCounts.size(); ++d) EXPECT_EQ(result.LayerCounts[d], counts[int(d)]) << d;
    EXPECT_EQ(result.Unreachable, counts[UnreachableDistance]);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{variant.TableFileName()});
    // And the load takes it as it is.
    const std::optional<VariantTable> table = VariantTable::Load(variant, path);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Bytes(), expected);
}

TEST(VariantBuild, SmallVariantsAsTheReferenceSearch) {
    for (const char* name : {"4x4-3", "4x4-6", "4x4-9", "4x4-10", "4x4-12", "5x5-3"}) ExpectBuildMatchesReference(name, 3);
    // Once more on a single thread: the table must not depend on how the work is shared out.
    ExpectBuildMatchesReference("4x4-9", 1);
}

TEST(VariantBuild, SlowLargerVariantsAsTheReferenceSearch) {
    for (const char* name : {"5x5-6", "6x6-6", "5x5-15"}) ExpectBuildMatchesReference(name, 0);
}

TEST(VariantBuild, StoppedBuildLeavesNothing) {
    const TVariant variant = *FindVariant("5x5-6");
    ScratchFolder folder("variant-stop");
    // The build reads the flag through a pointer while the layer callback sets it: it stays false
    // for distances below 3 and turns true at 3.
    std::atomic<bool> stop{false};
    const VariantBuildResult result = BuildVariantTable(
        variant, folder.Path() / variant.TableFileName(),
        {.Stop = &stop, .Layer = [&](const VariantLayerReport& report) { stop = report.Distance >= 3; }, .Writing = {}});
    EXPECT_TRUE(result.Stopped);
    // Neither the table nor a partly written file may remain.
    EXPECT_TRUE(folder.Names().empty());
}

TEST(VariantTableLoad, RefusesAWrongSizeOrAByteNoBuildWrites) {
    const TVariant variant = *FindVariant("4x4-3");
    ScratchFolder folder("variant-load");
    const std::filesystem::path path = folder.Path() / variant.TableFileName();
    // A missing file is no error: the load returns an empty optional.
    EXPECT_FALSE(VariantTable::Load(variant, path));
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the load reads it. Three pieces on 16 squares give 16*15*14/6 = 560 placements, and this is
    // one byte short.
    std::ofstream(path, std::ios::binary) << std::string(559, '\1');
    try {
        VariantTable::Load(variant, path);
        ADD_FAILURE() << "accepted";
    } catch (const WrongVariantTableSize& error) {
        EXPECT_NE(std::string(error.what()).find("holds 559 bytes, but 4x4-3 has 560 placements"), std::string::npos)
            << error.what();
    }
    std::string bytes(560, '\2');
    // The size is right now, and only this byte is out of range; the error must name its index.
    bytes[77] = char(200);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    try {
        VariantTable::Load(variant, path);
        ADD_FAILURE() << "accepted";
    } catch (const DamagedVariantTable& error) {
        EXPECT_EQ(error.Index, 77);
    }
}

}  // namespace
}  // namespace staircase

namespace staircase {
namespace {

// The k-th placement of each distance found through the layers' directory,
// against a walk over the whole table, on a table of 32 directory blocks
// whose distances follow a pattern of their own.
TEST(VariantLayerDirectory, FindsEveryRankOfEveryDistance) {
    const TVariant variant = *FindVariant("5x5-9");
    testing::ScratchFolder folder("variant-directory");
    const std::filesystem::path path = folder.Path() / variant.TableFileName();
    std::string bytes(static_cast<size_t>(variant.PlacementCount()), '\0');
    // Every seventh byte, from index 3, is 5; the others run through 0 to 3 in blocks of 1000.
    // Index 1000 holds 1, index 4000 holds 5 (4000 % 7 is 3) and index 4001 holds 0. No byte is 4,
    // which leaves an empty distance between filled ones.
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k % 7 == 3 ? 5 : (k / 1000) % 4);
    std::ofstream(path, std::ios::binary) << bytes;
    const VariantTable table = *VariantTable::Load(variant, path);
    const VariantLayers layers = CountVariantLayers(table);
    // Distances 0 to 5, the empty 4 included. The walk below uses the bytes as indices into a
    // vector of this size.
    ASSERT_EQ(layers.Counts.size(), 6u);
    EXPECT_EQ(layers.Counts[4], 0);
    std::vector<std::vector<int64_t>> walked(layers.Counts.size());
    // Going up through the indices puts each list in rank order: distance 5 gets 3, 10, 17 and so
    // on, so its rank 97 is index 682.
    for (size_t k = 0; k < bytes.size(); ++k) walked[static_cast<size_t>(bytes[k])].push_back(static_cast<int64_t>(k));
    for (size_t d = 0; d < walked.size(); ++d) {
        ASSERT_EQ(static_cast<int64_t>(walked[d].size()), layers.Counts[d]);
        for (size_t rank = 0; rank < walked[d].size(); rank += 97)
            ASSERT_EQ(VariantPlacementAt(table, layers, static_cast<int32_t>(d), static_cast<int64_t>(rank)), walked[d][rank])
                << "distance " << d << ", rank " << rank;
        // Steps of 97 can miss the last rank, so it is checked by itself. The empty distance has
        // no last element to ask for.
        if (!walked[d].empty()) {
            EXPECT_EQ(VariantPlacementAt(table, layers, static_cast<int32_t>(d), layers.Counts[d] - 1), walked[d].back());
        }
    }
    std::mt19937_64 generator(3);
    // Asking for five placements at the empty distance 4 must give none.
    EXPECT_TRUE(DrawVariantPlacements(table, layers, 4, 5, generator).empty());
}

}  // namespace
}  // namespace staircase
