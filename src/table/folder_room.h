// Whether a folder can take a data file, found out before a build starts
// (and before it takes the folder's lock) instead of at its save, twenty
// seconds later.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

namespace staircase {

inline constexpr uint64_t Unlimited = std::numeric_limits<uint64_t>::max();

// What the file system and the process's limits say about a folder.
struct FolderSpace {
    uint64_t AvailableBytes = 0;           // free to an ordinary user (statvfs f_bavail)
    bool ReadOnly = false;                 // mounted read-only
    bool Writable = true;                  // this process may create files in it
    uint64_t FreeInodes = Unlimited;       // new files the file system can hold; Unlimited where it does not count
    uint64_t FileSizeLimit = Unlimited;    // the largest file this process may write (ulimit -f)
    uint64_t ReclaimableBytes = 0;         // held by stale temporary files, which a build removes first
};

// Why a folder cannot take the table, one reason each.
enum class FolderProblem { ReadOnly, NoPermission, NoRoom, NoInodes, FileSizeLimit };

// The folder cannot take the table; what() says why and what it needs in
// English, the fields give the same for a text in another language. For
// NoRoom, AvailableMegabytes is the free room; for FileSizeLimit, the limit.
class NoRoomForTable : public std::runtime_error {
public:
    NoRoomForTable(FolderProblem problem, std::filesystem::path folder, uint64_t availableMegabytes,
                   const std::string& text);

    FolderProblem Problem;
    std::filesystem::path Folder;
    uint64_t NeededMegabytes;     // the table's size, rounded up
    uint64_t AvailableMegabytes;  // rounded down, so the two never look equal when one falls short
};

// Asks the system (statvfs, access, getrlimit) and counts the stale
// temporary files (build_lock.h); raises DataFileError when it cannot.
FolderSpace SpaceOfFolder(const std::filesystem::path& folder);

// Raises NoRoomForTable, for the first reason that applies in the order of
// FolderProblem, when a folder with `space` cannot take a data file of
// PositionCount bytes beside what is there (a save writes the new file in
// full before it replaces an old one) and a lock file.
void CheckRoomForTable(const std::filesystem::path& folder, const FolderSpace& space);

// Both of the above for the real folder.
inline void CheckRoomForTable(const std::filesystem::path& folder) {
    CheckRoomForTable(folder, SpaceOfFolder(folder));
}

}  // namespace staircase
