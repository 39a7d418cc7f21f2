/*
 * Runs the packing and range kernels and the search for a block's first damaged byte against
 * results worked out independently. KernelSets supplies the implementations to try, so the same
 * expectations hold the portable and the vector code to identical output. Input comes from
 * RandomBytes with fixed seeds, while PackOneGroup and std::minmax_element give the answers byte
 * by byte. The damage cases instead alter a few bytes in a block of ones and compare what
 * FindByteDamage reports.
 */
#include "table/block_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "model/position_index.h"
#include "table/table_bytes.h"

namespace staircase {
namespace {

// The kernel sets this processor runs: the portable one always, the vector
// one where the processor has it.
std::vector<std::pair<const char*, BlockKernels>> KernelSets() {
    std::vector<std::pair<const char*, BlockKernels>> sets{{"portable", PortableBlockKernels()}};
    // A null Pack means that this processor has no vector set, so it must be tested before the set
    // is added: the tests call through these pointers unchecked.
    if (const BlockKernels vector = VectorBlockKernels(); vector.Pack) sets.emplace_back("vector", vector);
    return sets;
}

// The greatest value is included in the range. A fixed seed gives the same bytes on each run, so a
// failure can be repeated. Values are drawn as int32_t because the standard distribution does not
// accept uint8_t.
std::vector<uint8_t> RandomBytes(size_t count, int32_t greatest, uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int32_t> value(0, greatest);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(value(generator));
    return bytes;
}

// The five bytes of one group as THuf::SetGroupDistances packs them.
void PackOneGroup(const uint8_t* values, uint8_t* out) {
    // Eight values of five bits make 40 bits, slot 0 highest. The shifts 32, 24, 16, 8 and 0 then
    // take the bytes from the top: values 1 and 2 begin 00001 00010, so the first byte is 0x08.
    uint64_t packed = 0;
    for (int32_t slot = 0; slot < 8; ++slot) packed = packed << 5 | (values[slot] & 31u);
    for (int32_t k = 0; k < 5; ++k) out[k] = static_cast<uint8_t>(packed >> (32 - 8 * k));
}

TEST(BlockKernels, PackWritesEveryGroupAsTheStoreKeepsItAndNothingBeyond) {
    // Group counts around the vector loop's steps, and a whole block.
    for (const auto& [name, kernels] : KernelSets()) {
        for (int64_t groups : {0, 1, 3, 4, 5, 8, 9, 10, 11, 17, 18, 33, 8192}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(groups) + " groups");
            const std::vector<uint8_t> values = RandomBytes(static_cast<size_t>(8 * groups), 31, 7);
            // Both buffers carry 16 spare bytes of 0xA5 after the packed groups. Comparing them
            // whole therefore also catches a kernel that writes past 5 * groups, and with 0 groups
            // it must write nothing.
            std::vector<uint8_t> expected(static_cast<size_t>(5 * groups + 16), 0xA5);
            for (int64_t g = 0; g < groups; ++g) PackOneGroup(values.data() + 8 * g, expected.data() + 5 * g);
            std::vector<uint8_t> packed(expected.size(), 0xA5);
            kernels.Pack(values.data(), groups, packed.data());
            EXPECT_EQ(packed, expected);
        }
    }
}

TEST(BlockKernels, RangeIsTheLeastAndGreatestByte) {
    for (const auto& [name, kernels] : KernelSets()) {
        for (size_t count : {0, 1, 31, 32, 63, 64, 65, 200, 65'536}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(count) + " bytes");
            std::vector<uint8_t> bytes = RandomBytes(count, 255, static_cast<uint32_t>(count));
            const ByteRange range = kernels.Range(bytes.data(), count);
            const auto [least, greatest] = std::minmax_element(bytes.begin(), bytes.end());
            // For no bytes minmax_element returns the end iterator twice, which must not be
            // dereferenced. The expected range is then 255 to 0, the starting values of a running
            // minimum and maximum.
            EXPECT_EQ(range.Least, count ? *least : 255);
            EXPECT_EQ(range.Greatest, count ? *greatest : 0);
        }
    }
}

struct DamageCase {
    const char* name;
    int64_t offset;                                  // of the block in the file
    std::vector<std::pair<size_t, uint8_t>> changes;  // in a block of distances 1
    std::optional<TableDamage> expected;
};

TEST(TableBytes, FirstDamageOfABlock) {
    using Kind = TableDamage::Kind;
    // Puts the house at byte 100 of the block, which is why the cases set or leave byte 100.
    const int64_t houseBlock = GoalIndex - 100;
    const std::vector<DamageCase> cases{
        {"sound", 0, {}, std::nullopt},
        {"sound with the house at 0", houseBlock, {{100, 0}}, std::nullopt},
        {"16 is the greatest distance", 0, {{5, 16}}, std::nullopt},
        {"17", 1000, {{5, 17}}, TableDamage{Kind::AboveLimit, 0, 1005, 17}},
        {"the first of two too great", 0, {{300, 200}, {900, 40}}, TableDamage{Kind::AboveLimit, 0, 300, 200}},
        {"too great named before an earlier zero", 0, {{3, 0}, {900, 40}}, TableDamage{Kind::AboveLimit, 0, 900, 40}},
        {"the house not zero", houseBlock, {}, TableDamage{Kind::HouseNotZero, 0, GoalIndex, 1}},
        {"the house named before an earlier zero", houseBlock, {{2, 0}}, TableDamage{Kind::HouseNotZero, 0, GoalIndex, 1}},
        {"a zero besides the house", houseBlock, {{100, 0}, {4000, 0}}, TableDamage{Kind::ZeroElsewhere, 0, houseBlock + 4000, 0}},
        {"a zero at the block's end", 0, {{4095, 0}}, TableDamage{Kind::ZeroElsewhere, 0, 4095, 0}},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        std::vector<uint8_t> bytes(4096, 1);
        for (const auto& [at, value] : damage.changes) bytes[at] = value;
        const std::optional<TableDamage> found = FindByteDamage(damage.offset, bytes.data(), bytes.size());
        // Has to be an ASSERT: the lines below dereference both optionals, and only equal presence
        // makes the check on found enough for both.
        ASSERT_EQ(found.has_value(), damage.expected.has_value());
        if (!found) continue;
        EXPECT_EQ(found->What, damage.expected->What);
        EXPECT_EQ(found->Offset, damage.expected->Offset);
        EXPECT_EQ(found->Value, damage.expected->Value);
    }
}

}  // namespace
}  // namespace staircase
