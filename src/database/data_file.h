// The data file: the distance table on disk, one byte per position index.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "database/distance_store.h"

namespace staircase {

// The file name, UTF-8 on disk.
inline constexpr const char* DataFileName = "ГальмаДиагональ.dat";

// DataDir joined with the data file's name.
std::filesystem::path DataFilePath(const std::filesystem::path& dataDir);

// A failed file operation; code() carries the system's error code and what()
// names the operation and the file.
class DataFileError : public std::system_error {
public:
    DataFileError(int errorNumber, const std::string& what);
};

// The file exists but cannot be a distance table (wrong size, a byte above 31).
class DamagedDataFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the whole array to `path`. The bytes go to a temporary file in the
// same directory, which is flushed to disk and then renamed over `path`, so a
// failed save never leaves anything at `path`; the temporary file is removed.
void SaveDatabase(const TBuf& buffer, const std::filesystem::path& path);

// Fills the store from the file at `path`; does nothing when there is no file.
// A damaged file raises DamagedDataFile before anything is stored.
void LoadDatabase(THuf& store, const std::filesystem::path& path);

}  // namespace staircase
