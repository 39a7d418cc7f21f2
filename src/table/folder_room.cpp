#include "table/folder_room.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "table/data_file.h"
#include "model/position_index.h"

namespace staircase {

namespace {

// Whole megabytes, rounded up for what is needed and down for what is free,
// so that the two never look equal when one falls short.
std::string MegabytesUp(uint64_t bytes) { return std::to_string((bytes + 999'999) / 1'000'000) + " MB"; }
std::string MegabytesDown(uint64_t bytes) { return std::to_string(bytes / 1'000'000) + " MB"; }

}  // namespace

FolderSpace SpaceOfFolder(const std::filesystem::path& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0)
        throw DataFileError(errno, "cannot examine the folder " + QuotedPath(folder));
    FolderSpace space;
    space.AvailableBytes = static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
    space.ReadOnly = (status.f_flag & ST_RDONLY) != 0;
    space.Writable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    return space;
}

void CheckRoomForTable(const std::filesystem::path& folder, const FolderSpace& space) {
    const std::string where = "the folder " + QuotedPath(folder);
    if (space.ReadOnly) throw NoRoomForTable("cannot write the table into " + where + ": it is read-only");
    if (!space.Writable)
        throw NoRoomForTable("cannot write the table into " + where + ": no permission to create files there");
    if (space.AvailableBytes < static_cast<uint64_t>(PositionCount))
        throw NoRoomForTable("not enough room for the table in " + where + ": it needs " +
                             MegabytesUp(PositionCount) + ", " + MegabytesDown(space.AvailableBytes) + " are free");
}

}  // namespace staircase
