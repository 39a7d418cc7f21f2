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

// The file exists but cannot be a distance table: the wrong size, a byte
// above MaxTableDistance, a house position whose distance is not 0, another
// position with distance 0, or a size that changed while it was read.
// Its text: "damaged data file 'PATH': " and the finding.
class DamagedDataFile : public std::runtime_error {
public:
    DamagedDataFile(const std::filesystem::path& path, const std::string& finding);
};

// What is wrong with one byte of a table.
struct ByteDamage {
    enum class Kind {
        AboveLimit,     // a byte above MaxTableDistance
        HouseNotZero,   // the house position's byte is not 0
        ZeroElsewhere,  // a 0 at a position other than the house
    };
    Kind What = Kind::AboveLimit;
    int64_t Offset = 0;  // the byte's offset in the file, its position index
    uint8_t Value = 0;
};

// The first damage among `count` bytes that stand at `offset` in the file:
// a byte above the limit is named before the house's byte, and that before a
// misplaced 0, wherever they stand in the block. Nothing when the block is
// sound. The block is summed up by vector code first (run-time checked, with
// a portable path); only a block with something to report is looked at byte
// by byte.
std::optional<ByteDamage> FindByteDamage(int64_t offset, const uint8_t* bytes, size_t count);

// The damage in words, as the load reports it ("every byte must be at most
// 16, found 17 at offset 123456").
std::string DescribeByteDamage(const ByteDamage& damage);

}  // namespace staircase
