// A variant's distance table in memory: staircase-NxN-K.dat read whole, one
// byte per placement in the variant's index order, every byte checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "model/variant.h"

namespace staircase {

// Distances above this, other than the unreachable mark 255, are damage.
inline constexpr uint8_t GreatestVariantDistance = 127;
inline constexpr uint8_t UnreachableVariantDistance = 255;

std::filesystem::path VariantTablePath(const std::filesystem::path& dataDir, const TVariant& variant);

// The file's size is not the variant's number of placements; what() gives both.
class WrongVariantTableSize : public std::runtime_error {
public:
    WrongVariantTableSize(const std::filesystem::path& path, const TVariant& variant, int64_t size);
    int64_t Size;
};

// A byte that no build writes; what() names its index and value.
class DamagedVariantTable : public std::runtime_error {
public:
    DamagedVariantTable(const std::filesystem::path& path, int64_t index, uint8_t value);
    int64_t Index;
};

class VariantTable {
public:
    // Reads and checks the table at `path`; nullopt when there is no file.
    // Raises WrongVariantTableSize, DamagedVariantTable, DataFileError (the
    // file cannot be read) or NotARegularDataFile.
    static std::optional<VariantTable> Load(const TVariant& variant, const std::filesystem::path& path);

    const TVariant& Variant() const { return variant_; }
    int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
    uint8_t Distance(int64_t index) const { return bytes_[static_cast<size_t>(index)]; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    VariantTable(const TVariant& variant, std::vector<uint8_t> bytes) : variant_(variant), bytes_(std::move(bytes)) {}

    TVariant variant_;
    std::vector<uint8_t> bytes_;
};

}  // namespace staircase
