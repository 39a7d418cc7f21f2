/*
 * Gathers what a folder offers and compares it with the table's size. SpaceOfFolder fills a
 * FolderSpace from system calls, and CheckRoomForTable judges those figures alone, throwing
 * NoRoomForTable at the first that falls short. Comparisons are made in bytes; megabytes, of
 * 1,000,000 bytes, serve only the texts and the exception's fields.
 */
#include "table/folder_room.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "model/position_index.h"
#include "table/build_lock.h"
#include "table/file_error.h"

namespace staircase {

namespace {

// The files a build makes: its lock file and the temporary table.
constexpr uint64_t FilesOfABuild = 2;

// One byte over a whole megabyte counts as another here: 1,000,001 bytes give 2, while
// MegabytesDown gives 1.
uint64_t MegabytesUp(uint64_t bytes) { return (bytes + 999'999) / 1'000'000; }
uint64_t MegabytesDown(uint64_t bytes) { return bytes / 1'000'000; }
std::string Shown(uint64_t megabytes) { return std::to_string(megabytes) + " MB"; }

}  // namespace

NoRoomForTable::NoRoomForTable(FolderProblem problem, std::filesystem::path folder, uint64_t availableMegabytes,
                               const std::string& text)
    : std::runtime_error(text),
      Problem(problem),
      Folder(std::move(folder)),
      NeededMegabytes(MegabytesUp(PositionCount)),
      AvailableMegabytes(availableMegabytes) {}

FolderSpace SpaceOfFolder(const std::filesystem::path& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) {
        // Taken first, since building the error copies the path, which may allocate and change
        // errno.
        const int error = errno;
        throw DataFileError(error, FileOperation::ExamineFolder, folder);
    }
    FolderSpace space;
    // f_bavail counts units of f_frsize bytes, so 1,000 units of 4,096 are 4,096,000 bytes.
    space.AvailableBytes = static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
    space.ReadOnly = (status.f_flag & ST_RDONLY) != 0;
    // Making a file in a folder takes both write and search permission. Any failure of access
    // counts as not writable rather than raising an error.
    space.Writable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    // A file system that does not count its files reports none at all.
    if (status.f_files > 0) space.FreeInodes = status.f_favail;
    struct rlimit limit {};
    // If the limit cannot be read or is infinite, FileSizeLimit stays Unlimited and passes the
    // later check.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        space.FileSizeLimit = limit.rlim_cur;
    space.ReclaimableBytes = StaleTemporaryBytes(folder);
    return space;
}

void CheckRoomForTable(const std::filesystem::path& folder, const FolderSpace& space) {
    const std::string where = "the folder " + QuotedPath(folder);
    const std::string cannot = "cannot write the table into " + where + ": ";
    // It throws every time, so reaching the next check means that the one before passed.
    auto refuse = [&](FolderProblem problem, uint64_t megabytes, const std::string& text) {
        throw NoRoomForTable(problem, folder, megabytes, text);
    };
    // Comes before the permission check because access also refuses writing on a read-only file
    // system, which would then be reported as missing permission.
    if (space.ReadOnly) refuse(FolderProblem::ReadOnly, 0, cannot + "it is read-only");
    if (!space.Writable) refuse(FolderProblem::NoPermission, 0, cannot + "no permission to create files there");
    const uint64_t free = space.AvailableBytes + space.ReclaimableBytes;
    // Room for exactly PositionCount bytes is enough.
    if (free < static_cast<uint64_t>(PositionCount))
        refuse(FolderProblem::NoRoom, MegabytesDown(free),
               "not enough room for the table in " + where + ": it needs " + Shown(MegabytesUp(PositionCount)) +
                   ", " + Shown(MegabytesDown(free)) + " are free");
    // One free inode is too few, as the lock file and the temporary table take one each; an
    // uncounted Unlimited passes.
    if (space.FreeInodes < FilesOfABuild)
        refuse(FolderProblem::NoInodes, 0,
               cannot + "its file system has no free inodes left, so no new file can be made there");
    if (space.FileSizeLimit < static_cast<uint64_t>(PositionCount))
        refuse(FolderProblem::FileSizeLimit, MegabytesDown(space.FileSizeLimit),
               cannot + "file too large: the limit for files is " + Shown(MegabytesDown(space.FileSizeLimit)) +
                   ", the table needs " + Shown(MegabytesUp(PositionCount)) + " (ulimit -f)");
}

}  // namespace staircase
