// The rules every byte of a table obeys on its own, checked one block at a
// time as the bytes go by: the loader and verify both use this one check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace staircase {

// The greatest distance of any position: a table byte above it is damage.
inline constexpr int32_t MaxTableDistance = 16;

// What makes a file no distance table, as data, so that each front end
// can word it in its own language.
struct TableDamage {
    enum class Kind {
        WrongSize,      // FoundSize bytes instead of PositionCount
        AboveLimit,     // the byte at Offset is Value, above MaxTableDistance
        HouseNotZero,   // the house position's byte (at Offset) is Value
        ZeroElsewhere,  // a 0 at Offset, not the house's
        Shrank,         // the file became shorter while it was read
        Grew,           // the file became longer while it was read
    };
    Kind What = Kind::WrongSize;
    int64_t FoundSize = 0;
    int64_t Offset = 0;
    int32_t Value = 0;

    static TableDamage WrongSize(int64_t foundSize) { return {Kind::WrongSize, foundSize, 0, 0}; }
};

// The finding in English, as the command-line tool says it ("expected N
// bytes, found M bytes", "every byte must be at most 16, found 17 at offset
// 123456", "the file shrank while it was read").
std::string DescribeTableDamage(const TableDamage& damage);

// The file exists but cannot be a distance table. Its text: "damaged data
// file 'PATH': " and the finding.
class DamagedDataFile : public std::runtime_error {
public:
    DamagedDataFile(std::filesystem::path path, const TableDamage& damage);

    std::filesystem::path Path;
    TableDamage Damage;
};

// The first damage (AboveLimit, HouseNotZero or ZeroElsewhere) among `count` bytes that stand at `offset` in the file:
// a byte above the limit is named before the house's byte, and that before a
// misplaced 0, wherever they stand in the block. Nothing when the block is
// sound. The block is summed up by vector code first (run-time checked, with
// a portable path); only a block with something to report is looked at byte
// by byte.
std::optional<TableDamage> FindByteDamage(int64_t offset, const uint8_t* bytes, size_t count);

}  // namespace staircase
