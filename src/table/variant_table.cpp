/*
 * Loads a variant's table into memory and refuses one with a wrong size or an impossible byte.
 * Load opens the file through TableFile, compares its size with the variant's number of
 * placements, then reads and checks it in blocks. A VariantTable is made only after the last byte
 * has passed, so no caller sees a partly checked one.
 */
#include "table/variant_table.h"

#include <algorithm>

#include "table/table_file.h"

namespace staircase {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::filesystem::path VariantTablePath(const std::filesystem::path& dataDir, const TVariant& variant) {
    return dataDir / variant.TableFileName();
}

WrongVariantTableSize::WrongVariantTableSize(const std::filesystem::path& path, const TVariant& variant, int64_t size)
    : std::runtime_error("the table " + Quoted(path) + " holds " + std::to_string(size) + " bytes, but " +
                         variant.Name() + " has " + std::to_string(variant.PlacementCount()) +
                         " placements (one byte each): it is damaged or another variant's"),
      Size(size) {}

DamagedVariantTable::DamagedVariantTable(const std::filesystem::path& path, int64_t index, uint8_t value)
    : std::runtime_error("the table " + Quoted(path) + " is damaged: the byte of index " + std::to_string(index) +
                         " holds " + std::to_string(value) + ", which is no distance"),
      Index(index) {}

std::optional<VariantTable> VariantTable::Load(const TVariant& variant, const std::filesystem::path& path) {
    std::optional<TableFile> file = TableFile::Open(path);
    if (!file) return std::nullopt;
    // Tested before the buffer is made, so a file of the wrong size costs no memory.
    if (file->Size() != variant.PlacementCount()) throw WrongVariantTableSize(path, variant, file->Size());
    file->AdviseSequential();
    std::vector<uint8_t> bytes(static_cast<size_t>(file->Size()));
    constexpr size_t Block = 8 << 20;
    // `at` moves on by what was really read. A table of 20 MiB takes reads of 8, 8 and 4 MiB; if
    // the file ends early, the next read gives 0 and `at` is the size found.
    for (size_t at = 0; at < bytes.size();) {
        const size_t got = file->ReadAt(bytes.data() + at, std::min(Block, bytes.size() - at), static_cast<int64_t>(at));
        // A file cut short while it is read.
        if (got == 0) throw WrongVariantTableSize(path, variant, static_cast<int64_t>(at));
        // Only the new bytes are checked. Values 0 to 127 and 255 pass; 128 to 254 are damage,
        // reported with the byte's index in the whole table.
        for (size_t k = at; k < at + got; ++k)
            if (bytes[k] > GreatestVariantDistance && bytes[k] != UnreachableVariantDistance)
                throw DamagedVariantTable(path, static_cast<int64_t>(k), bytes[k]);
        at += got;
    }
    return VariantTable(variant, std::move(bytes));
}

}  // namespace staircase
