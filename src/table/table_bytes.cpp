/*
 * Checks table bytes block by block and words what is found. A kernel first gives the block's
 * least and greatest byte, and these two values, with the house's own byte, decide which search
 * runs, if one does. The finding stays plain data until DescribeTableDamage turns it into a
 * sentence, which DamagedDataFile puts into its what() text.
 */
#include "table/table_bytes.h"

#include <algorithm>
#include <utility>

#include "model/position_index.h"
#include "table/block_kernels.h"
#include "table/file_error.h"

namespace staircase {

// The base class is built before the members, so the text still reads the full `path`; it is moved
// into Path only afterwards.
DamagedDataFile::DamagedDataFile(std::filesystem::path path, const TableDamage& damage)
    : std::runtime_error("damaged data file " + QuotedPath(path) + ": " + DescribeTableDamage(damage)),
      Path(std::move(path)),
      Damage(damage) {}

std::string DescribeTableDamage(const TableDamage& damage) {
    const std::string house = "the house position (index " + std::to_string(GoalIndex) + ")";
    switch (damage.What) {
        case TableDamage::Kind::WrongSize:
            return "expected " + std::to_string(PositionCount) + " bytes, found " + std::to_string(damage.FoundSize) +
                   " bytes";
        case TableDamage::Kind::AboveLimit:
            return "every byte must be at most " + std::to_string(MaxTableDistance) + ", found " +
                   std::to_string(damage.Value) + " at offset " + std::to_string(damage.Offset);
        case TableDamage::Kind::HouseNotZero:
            return house + " must have distance 0, found " + std::to_string(damage.Value);
        case TableDamage::Kind::ZeroElsewhere:
            return "only " + house + " may have distance 0, found 0 at offset " + std::to_string(damage.Offset);
        case TableDamage::Kind::Shrank:
            return "the file shrank while it was read";
        case TableDamage::Kind::Grew:
            return "the file grew while it was read";
    }
    return "not a table";
}

std::optional<TableDamage> FindByteDamage(int64_t offset, const uint8_t* bytes, size_t count) {
    const ByteRange range = BestBlockKernels().Range(bytes, count);
    const int64_t end = offset + static_cast<int64_t>(count);
    // A greatest byte above the limit means the search below must succeed, so `found` points into
    // the block and may be dereferenced.
    if (range.Greatest > MaxTableDistance) {
        const auto* found =
            std::find_if(bytes, bytes + count, [](uint8_t b) { return b > MaxTableDistance; });
        return TableDamage{TableDamage::Kind::AboveLimit, 0, offset + (found - bytes), *found};
    }
    // The index GoalIndex - offset is valid only inside the block: with offset GoalIndex - 10 and
    // 100 bytes, the house is bytes[10].
    const bool houseHere = offset <= GoalIndex && GoalIndex < end;
    if (houseHere && bytes[GoalIndex - offset] != 0)
        return TableDamage{TableDamage::Kind::HouseNotZero, 0, GoalIndex, bytes[GoalIndex - offset]};
    // A least byte of 0 is no proof of damage, since the house's own 0 gives it too; the scan
    // tells them apart.
    if (range.Least != 0) return std::nullopt;
    for (size_t k = 0; k < count; ++k)
        if (bytes[k] == 0 && offset + static_cast<int64_t>(k) != GoalIndex)
            return TableDamage{TableDamage::Kind::ZeroElsewhere, 0, offset + static_cast<int64_t>(k), 0};
    return std::nullopt;
}

}  // namespace staircase
