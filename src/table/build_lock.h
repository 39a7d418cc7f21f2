// One build at a time in a data folder. A build holds an exclusive flock on a
// lock file in the folder from its start to its end and removes the file when
// it ends. The system drops the lock when the process ends in any way, kill -9
// included, so a lock is never left behind: at most the empty lock file of a
// killed build, which the next build takes over. Once the lock is held, the
// temporary files that earlier builds left when they were killed during the
// save are removed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "table/data_file.h"

namespace staircase {

// The lock file's name in the data folder: the data file's with ".lock".
inline const std::string BuildLockFileName = std::string(DataFileName) + ".lock";

// Another build (in this process or another) holds the folder's lock.
// what() says so in English; the fields name the folder and its lock file.
class BuildAlreadyRunning : public std::runtime_error {
public:
    BuildAlreadyRunning(std::filesystem::path folder, std::filesystem::path lockFile);

    std::filesystem::path Folder;
    std::filesystem::path LockFile;
};

class BuildLock {
public:
    // Takes the lock of `dataDir` without waiting, then removes the stale
    // temporary files there (RemoveStaleTemporaries). Raises
    // BuildAlreadyRunning when the folder is held, and DataFileError when the
    // lock file cannot be created or locked (a folder that cannot be written
    // fails here).
    explicit BuildLock(const std::filesystem::path& dataDir);
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;
    // Removes the lock file and releases the lock.
    ~BuildLock();

    int RemovedTemporaries() const { return removed_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    int removed_ = 0;
};

// Whether `name` is that of a save's temporary file: the data file's name
// (or a variant's table's, staircase-NxN-K.dat), ".tmp-" and eight
// lower-case letters or digits.
bool IsTemporaryFileName(const std::string& name);

// Removes every regular file in `dataDir` with a temporary file's name that
// no process holds a lock on (a save locks its temporary file while it writes
// it); returns how many were removed. Files that cannot be examined or
// removed are left alone.
int RemoveStaleTemporaries(const std::filesystem::path& dataDir);

// The bytes that those files hold: room a build gets back once it holds the
// folder's lock.
uint64_t StaleTemporaryBytes(const std::filesystem::path& dataDir);

}  // namespace staircase
