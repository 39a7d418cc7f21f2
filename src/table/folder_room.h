// Whether a folder can take a data file, found out before a build starts
// instead of at its save, twenty seconds later.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace staircase {

// What the file system says about a folder.
struct FolderSpace {
    uint64_t AvailableBytes = 0;  // free to an ordinary user (statvfs f_bavail)
    bool ReadOnly = false;        // mounted read-only
    bool Writable = true;         // this process may create files in it
};

// The folder cannot take the table; what() says why and what it needs.
class NoRoomForTable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Asks the system (statvfs, access); raises DataFileError when it cannot.
FolderSpace SpaceOfFolder(const std::filesystem::path& folder);

// Raises NoRoomForTable when a folder with `space` cannot take a data file
// of PositionCount bytes beside what is there (a save writes the new file in
// full before it replaces an old one).
void CheckRoomForTable(const std::filesystem::path& folder, const FolderSpace& space);

// Both of the above for the real folder.
inline void CheckRoomForTable(const std::filesystem::path& folder) {
    CheckRoomForTable(folder, SpaceOfFolder(folder));
}

}  // namespace staircase
