// The data file: the distance table on disk, one byte per position index.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "table/block_reader.h"
#include "table/distance_store.h"
#include "table/file_error.h"
#include "table/table_bytes.h"

namespace staircase {

// The file name, UTF-8 on disk.
inline constexpr char DataFileName[] = "ГальмаДиагональ.dat";

// DataDir joined with the data file's name.
std::filesystem::path DataFilePath(const std::filesystem::path& dataDir);

// What is at the data file's name in a folder, as every front end looks
// before it loads or offers a build. Anything at the name counts as there,
// a link to a missing file too, so that the load says what is wrong with it
// rather than a build going through it.
struct FoundDataFile {
    std::filesystem::path Path;
    bool Present = false;
    // Set when the folder itself could not be looked into (not when the
    // name is simply free).
    std::error_code FolderError;
};
FoundDataFile FindDataFile(const std::filesystem::path& dataDir);

struct SaveOptions {
    // When set, the save gives up before the table is in place: it removes
    // its temporary file and returns false.
    const std::atomic<bool>* Stop = nullptr;
    // Whether a file already at `path` (or one that appears there during the
    // save) is replaced; if not, the save fails with EEXIST and keeps it.
    bool ReplaceExisting = true;
};

// Writes the whole array to `path`. The bytes go to a temporary file in the
// same directory (its name: the data file's, ".tmp-" and eight letters or
// digits; locked with flock while it is written), which is flushed to disk
// and then renamed to `path`, so a failed or stopped save never leaves
// anything at `path`, and the temporary file is removed. Only a process
// killed during the save leaves its temporary file (see build_lock.h).
// Returns false when stopped, true when the table is in place.
bool SaveDatabase(const TBuf& buffer, const std::filesystem::path& path, const SaveOptions& options = {});

// Fills `bytes[0..count)` with the table's bytes from `offset` on.
using TableChunkWriter = std::function<void(int64_t offset, uint8_t* bytes, size_t count)>;

// SaveDatabase for a table of `size` bytes that is not in memory as a whole:
// its bytes are asked of `fill` a chunk at a time, in order, with the same
// temporary file, lock, flush and rename.
bool SaveTableStream(int64_t size, const std::filesystem::path& path, const TableChunkWriter& fill,
                     const SaveOptions& options = {});

// Fills the store from the file at `path` in one pass over the file, block by
// block on every core (ReadTableBlocks), checking every byte on the way
// (FindByteDamage), so that no more than the store and a block per thread is
// ever in memory. Returns false and
// leaves the store untouched when there is no file. Raises DamagedDataFile
// for a damaged file, NotARegularDataFile (table_file.h) for a FIFO or a
// device, which is never read, and DataFileError when the file cannot be
// read; after any failure the store holds zeros only. When `stop` is set
// while the file is read, the load ends soon after with LoadStopped.
bool LoadDatabase(THuf& store, const std::filesystem::path& path, const std::atomic<bool>* stop = nullptr);

}  // namespace staircase
