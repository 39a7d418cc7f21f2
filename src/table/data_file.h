// The data file: the distance table on disk, one byte per position index.
#pragma once

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "table/distance_store.h"
#include "table/file_error.h"

namespace staircase {

// The file name, UTF-8 on disk.
inline constexpr const char* DataFileName = "ГальмаДиагональ.dat";

// DataDir joined with the data file's name.
std::filesystem::path DataFilePath(const std::filesystem::path& dataDir);

// The greatest distance of any position: a table byte above it is damage.
inline constexpr int32_t MaxTableDistance = 16;

// The file exists but cannot be a distance table: the wrong size, a byte
// above MaxTableDistance, a house position whose distance is not 0, or
// another position with distance 0.
class DamagedDataFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A load given up because its stop flag was set.
class LoadStopped : public std::runtime_error {
public:
    LoadStopped() : std::runtime_error("loading the table stopped") {}
};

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

// Fills the store from the file at `path` in one pass over the file, block by
// block, checking every byte on the way (see DamagedDataFile), so that no
// more than the store and one block is ever in memory. Returns false and
// leaves the store untouched when there is no file. Raises DamagedDataFile
// for a damaged file, NotARegularDataFile (table_file.h) for a FIFO or a
// device, which is never read, and DataFileError when the file cannot be
// read; after any failure the store holds zeros only. When `stop` is set
// while the file is read, the load ends soon after with LoadStopped.
bool LoadDatabase(THuf& store, const std::filesystem::path& path, const std::atomic<bool>* stop = nullptr);

}  // namespace staircase
