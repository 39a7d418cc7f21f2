// The cluster build's parts that need no MPI: the dealt index range, the
// two-bit codes, a rank's part file, the checkpoint's manifest, and one
// round of expansion with its requests for other ranks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "model/bitboard.h"
#include "mpi/checkpoint.h"
#include "mpi/index_deal.h"
#include "mpi/layer_codes.h"
#include "mpi/rank_part_file.h"
#include "mpi/request_packing.h"
#include "mpi/successor_requests.h"
#include "scratch_folder.h"
#include "table/distance_store.h"
#include "table/file_error.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::ScratchFolder;

constexpr int64_t Block = IndexDeal::Block;

// Every index has one owner and one local offset, every offset of a rank is
// used once, and the ranks' counts add up, for ranges that end on a block,
// inside one, and with fewer blocks than ranks.
TEST(IndexDeal, DealsEveryIndexOnceToOneRank) {
    const struct {
        int64_t Count;
        int32_t Ranks;
    } cases[] = {{1, 1}, {Block, 3}, {Block + 1, 2}, {3 * Block + 17, 4}, {7 * Block, 3}, {2 * Block - 5, 5}};
    for (const auto& c : cases) {
        const IndexDeal deal{c.Count, c.Ranks};
        std::vector<std::vector<bool>> used(c.Ranks);
        int64_t total = 0;
        for (int32_t r = 0; r < c.Ranks; ++r) {
            used[r].assign(static_cast<size_t>(deal.LocalCount(r)), false);
            total += deal.LocalCount(r);
        }
        EXPECT_EQ(total, c.Count) << c.Count << " over " << c.Ranks;
        for (int64_t index = 0; index < c.Count; ++index) {
            const int32_t owner = deal.OwnerOf(index);
            const int64_t local = deal.LocalOf(index);
            ASSERT_LT(local, deal.LocalCount(owner)) << index;
            ASSERT_FALSE(used[owner][local]) << index;
            used[owner][local] = true;
            ASSERT_EQ(deal.IndexOf(owner, local), index);
        }
    }
}

// The table's own range: the ranks' shares differ by at most a block.
TEST(IndexDeal, SharesOfTheTableDifferByABlockAtMost) {
    for (const int32_t ranks : {2, 3, 4, 16}) {
        const IndexDeal deal{PositionCount, ranks};
        int64_t least = PositionCount, most = 0;
        for (int32_t r = 0; r < ranks; ++r) {
            least = std::min(least, deal.LocalCount(r));
            most = std::max(most, deal.LocalCount(r));
        }
        EXPECT_LE(most - least, Block) << ranks;
        EXPECT_EQ(deal.IndexOf(deal.OwnerOf(PositionCount - 1), deal.LocalCount(deal.OwnerOf(PositionCount - 1)) - 1),
                  PositionCount - 1);
    }
}

TEST(LayerCodes, MarksOnlyUnreachedAndAdvancesALayer) {
    LayerCodes codes(70);
    codes.Set(3, LayerCode::Frontier);
    codes.Set(40, LayerCode::Done);
    EXPECT_TRUE(codes.MarkNew(5));
    EXPECT_FALSE(codes.MarkNew(5));   // marked once
    EXPECT_FALSE(codes.MarkNew(3));   // the layer being expanded keeps its code
    EXPECT_FALSE(codes.MarkNew(40));  // so does an old position
    EXPECT_TRUE(codes.MarkNew(69));
    EXPECT_EQ(codes.FrontierOf(0), uint64_t{1} << 6);
    EXPECT_EQ(codes.NewOf(0), uint64_t{1} << 10);

    EXPECT_EQ(codes.Advance(0, codes.WordCount()), 2);
    EXPECT_EQ(codes.Get(3), LayerCode::Done);
    EXPECT_EQ(codes.Get(5), LayerCode::Frontier);
    EXPECT_EQ(codes.Get(69), LayerCode::Frontier);
    EXPECT_EQ(codes.Get(40), LayerCode::Done);
    EXPECT_EQ(codes.Get(0), LayerCode::Unreached);
    EXPECT_EQ(codes.Advance(0, codes.WordCount()), 0);
    EXPECT_EQ(codes.Get(5), LayerCode::Done);
}

std::vector<uint8_t> BytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A part written over two passes, then read back for a resume after the
// first: the second pass's bytes go back to NotReached, its codes to
// Unreached.
TEST(RankPartFile, WritesLayersAndResumesAfterAFinishedPass) {
    const ScratchFolder folder("rank-part");
    const fs::path path = folder.Path() / "part";
    const int64_t count = RankPartFile::Chunk + 100;  // two chunks
    std::vector<uint8_t> buffer;
    {
        RankPartFile part = RankPartFile::Create(path, count);
        LayerCodes codes(count);
        codes.MarkNew(7);
        codes.MarkNew(RankPartFile::Chunk + 99);
        for (int64_t chunk = 0; chunk < part.ChunkCount(); ++chunk) part.WriteLayer(codes, chunk, 1, buffer);
        codes.Advance(0, codes.WordCount());
        codes.MarkNew(8);
        for (int64_t chunk = 0; chunk < part.ChunkCount(); ++chunk) part.WriteLayer(codes, chunk, 2, buffer);
        part.Flush();
    }
    std::vector<uint8_t> bytes = BytesOf(path);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(count));
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(bytes[RankPartFile::Chunk + 99], 1);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), NotReached), count - 3);

    RankPartFile part = RankPartFile::Open(path, count);
    LayerCodes codes(count);
    int64_t frontier = 0;
    for (int64_t chunk = 0; chunk < part.ChunkCount(); ++chunk) frontier += part.LoadCodes(codes, chunk, 1, buffer);
    EXPECT_EQ(frontier, 2);
    EXPECT_EQ(codes.Get(7), LayerCode::Frontier);
    EXPECT_EQ(codes.Get(8), LayerCode::Unreached);
    EXPECT_EQ(BytesOf(path)[8], NotReached);

    EXPECT_THROW(RankPartFile::Open(path, count + 1), DataFileError);
    EXPECT_THROW(RankPartFile::Open(folder.Path() / "missing", count), DataFileError);
}

TEST(Checkpoint, ManifestRoundTripsAndDamageIsRefused) {
    const ScratchFolder folder("checkpoint");
    const Checkpoint written{"6x6-10", PositionCount, 4, Block, {25, 391, 4951}};
    const fs::path path = ManifestPath(folder.Path(), "table.dat");
    EXPECT_FALSE(ReadManifest(path).has_value());
    WriteManifest(path, written);
    const std::optional<Checkpoint> read = ReadManifest(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Variant, "6x6-10");
    EXPECT_EQ(read->Positions, PositionCount);
    EXPECT_EQ(read->Ranks, 4);
    EXPECT_EQ(read->Block, Block);
    EXPECT_EQ(read->LayerCounts, written.LayerCounts);
    EXPECT_EQ(read->Layer(), 3);
    EXPECT_FALSE(read->Finished());
    EXPECT_EQ(PartPath(folder.Path(), "table.dat", 2, 4), folder.Path() / "table.dat.part-2-of-4");

    const std::string good = CheckpointText(written);
    const std::string damaged[] = {
        "",
        "not a checkpoint\n",
        good.substr(0, good.find("ranks")),                          // cut short
        good + "colour blue\n",                                      // an unknown line
        std::string(good).replace(good.find("ranks 4"), 7, "ranks x"),
        std::string(good).replace(good.find("ranks 4"), 7, "ranks 0"),
        good.substr(0, good.find("layers")) + "layers\n",             // no pass
        std::string(good).replace(good.find("391"), 3, "-39"),
    };
    for (const std::string& text : damaged) EXPECT_THROW(ParseCheckpoint(text), BadCheckpoint) << text;
}

// The goal's pass on rank 0 of three: its 24 successors, either marked on
// rank 0 or asked of their owner (as successors or as mirror images of those
// marked), sorted and without repeats.
TEST(SuccessorRequests, FirstRoundFromTheGoalReachesItsSuccessorsOnce) {
    const IndexDeal deal{PositionCount, 3};
    ASSERT_EQ(deal.OwnerOf(GoalIndex), 0);
    WorkerTeam team(2);
    SuccessorRequests requests(deal, 0, team);
    LayerCodes codes(deal.LocalCount(0));
    codes.Set(deal.LocalOf(GoalIndex), LayerCode::Frontier);

    const int64_t end = requests.RoundEnd(codes, 0, 1000);
    requests.Expand(codes, 0, end);
    EXPECT_EQ(requests.Expanded(), 1);

    std::set<int64_t> expected;
    ForEachSuccessor(MaskOfIndex(GoalIndex), [&](Board successor) { expected.insert(IndexOfMask(successor)); });
    ASSERT_EQ(expected.size(), 24u);
    std::set<int64_t> reached;
    for (int64_t w = 0; w < codes.WordCount(); ++w)
        for (uint64_t fresh = codes.NewOf(w); fresh; fresh &= fresh - 1)
            reached.insert(deal.IndexOf(0, w * LayerCodes::PerWord + std::countr_zero(fresh) / 2));
    EXPECT_EQ(static_cast<int64_t>(reached.size()), requests.MarkedHere());
    EXPECT_EQ(requests.Counts()[0], 0);
    for (int32_t r = 1; r < 3; ++r) {
        const uint64_t* first = requests.Requests().data() + requests.Displacements()[r];
        const uint64_t* last = first + requests.Counts()[r];
        EXPECT_TRUE(std::is_sorted(first, last));
        EXPECT_EQ(std::adjacent_find(first, last), last);
        for (const uint64_t* offset = first; offset != last; ++offset)
            reached.insert(deal.IndexOf(r, static_cast<int64_t>(*offset >> 1)));
    }
    EXPECT_EQ(reached, expected);

    // The packed form holds the same requests.
    for (int32_t r = 0; r < 3; ++r) {
        std::vector<uint64_t> unpacked;
        UnpackRequests(requests.Packed().data() + requests.PackedDisplacements()[r],
                       static_cast<size_t>(requests.PackedCounts()[r]), unpacked);
        const uint64_t* first = requests.Requests().data() + requests.Displacements()[r];
        EXPECT_EQ(unpacked, std::vector<uint64_t>(first, first + requests.Counts()[r])) << r;
    }
}

// The sort against std::sort, for few values (sorted as they are), for values
// of one digit and of several, and for the greatest values.
TEST(RequestPacking, SortsAsStdSortDoes) {
    std::mt19937_64 random(7);
    for (const auto& [count, bits] : {std::pair<size_t, int>{10, 20}, {5000, 11}, {5000, 27}, {20'000, 64}}) {
        std::vector<uint64_t> values(count);
        for (uint64_t& value : values) value = bits == 64 ? random() : random() & ((uint64_t{1} << bits) - 1);
        std::vector<uint64_t> expected = values;
        std::sort(expected.begin(), expected.end());
        std::vector<uint64_t> scratch(count);
        SortRequests(values.data(), count, scratch.data());
        EXPECT_EQ(values, expected) << count << " values of " << bits << " bits";
    }
}

// Sorted values packed and unpacked, across the sizes of a step: 0, one
// byte, two, the longest; a form cut inside a value stops before it.
TEST(RequestPacking, PackedValuesComeBackInOrder) {
    const std::vector<uint64_t> values = {0, 0, 1, 127, 128, 300, 16'511, 16'512, uint64_t{1} << 40,
                                          ~uint64_t{0} - 1, ~uint64_t{0}};
    std::vector<uint8_t> bytes(PackedSize(values.data(), values.size()));
    EXPECT_EQ(PackRequests(values.data(), values.size(), bytes.data()), bytes.data() + bytes.size());
    std::vector<uint64_t> back;
    UnpackRequests(bytes.data(), bytes.size(), back);
    EXPECT_EQ(back, values);
    EXPECT_EQ(PackedSize(values.data(), 3), 3u);  // steps of 0, 0 and 1: a byte each

    back.clear();
    UnpackRequests(bytes.data(), bytes.size() - 1, back);
    EXPECT_EQ(back, std::vector<uint64_t>(values.begin(), values.end() - 1));
}

}  // namespace
}  // namespace staircase
