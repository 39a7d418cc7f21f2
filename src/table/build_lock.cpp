#include "table/build_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "model/variant.h"
#include "table/data_file.h"

namespace staircase {

namespace {

// Calls stale(dir, name, bytes on disk) for every regular file in `dataDir` with a
// temporary file's name that nobody holds a lock on, while holding a lock on
// it itself, so that a save cannot take it meanwhile. Files that cannot be
// examined are passed over.
template <class Stale>
void ForEachStaleTemporary(const std::filesystem::path& dataDir, Stale&& stale) {
    const int dir = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryFileName(name)) continue;
        const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            stale(dir, name.c_str(), static_cast<uint64_t>(status.st_blocks) * 512);
        ::close(fd);
    }
    ::close(dir);
}

}  // namespace

BuildAlreadyRunning::BuildAlreadyRunning(std::filesystem::path folder, std::filesystem::path lockFile)
    : std::runtime_error("a build is already running in " + QuotedPath(folder) + " (it holds the lock file " +
                         QuotedPath(lockFile) + ")"),
      Folder(std::move(folder)),
      LockFile(std::move(lockFile)) {}

bool IsTemporaryFileName(const std::string& name) {
    // The default table's, or a variant's: staircase-NxN-K.dat.
    const std::string marker = ".tmp-";
    const size_t at = name.rfind(marker);
    if (at == std::string::npos || name.size() != at + marker.size() + 8) return false;
    const std::string table = name.substr(0, at);
    const std::string_view variantPart = std::string_view(table).substr(std::min<size_t>(table.size(), 10));
    const bool variantTable = table.starts_with("staircase-") && table.ends_with(".dat") &&
                              FindVariant(variantPart.substr(0, variantPart.size() - std::min<size_t>(variantPart.size(), 4)));
    if (table != DataFileName && !variantTable) return false;
    for (const char c : std::string_view(name).substr(at + marker.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& dataDir) {
    int removed = 0;
    ForEachStaleTemporary(dataDir, [&](int dir, const char* name, uint64_t) {
        if (::unlinkat(dir, name, 0) == 0) ++removed;
    });
    return removed;
}

uint64_t StaleTemporaryBytes(const std::filesystem::path& dataDir) {
    uint64_t bytes = 0;
    ForEachStaleTemporary(dataDir, [&](int, const char*, uint64_t size) { bytes += size; });
    return bytes;
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

BuildLock::BuildLock(const std::filesystem::path& dataDir) : path_(dataDir / BuildLockFileName) {
    // A build that ends removes its lock file while it still holds the lock.
    // A lock taken on a file that has been removed (or replaced) meanwhile
    // guards nothing: the lock is then taken again on the file now there.
    for (;;) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd_ < 0) {
            const int error = errno;
            throw DataFileError(error, FileOperation::CreateLockFile, path_);
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd_);
            if (error == EWOULDBLOCK)
                throw BuildAlreadyRunning(dataDir, path_);
            throw DataFileError(error, FileOperation::Lock, path_);
        }
        struct stat held {}, named {};
        if (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && SameFile(held, named)) break;
        ::close(fd_);
    }
    removed_ = RemoveStaleTemporaries(dataDir);
}

BuildLock::~BuildLock() {
    struct stat held {}, named {};
    if (::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && SameFile(held, named))
        ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace staircase
