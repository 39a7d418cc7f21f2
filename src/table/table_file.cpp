/*
 * Opens a table file, makes sure it is a regular one and reads from it at given offsets. Open
 * settles what the name holds from the descriptor itself, and the TableFile it returns owns that
 * descriptor until it is moved from or destroyed. System errors leave through Fail as
 * DataFileError. Open and ReadAt first ask the injected faults, a global pointer that is normally
 * null.
 */
#include "table/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "table/file_error.h"
#include "table/table_name.h"

namespace staircase {

namespace {

const TableFileFaults* injectedFaults = nullptr;

[[noreturn]] void Fail(int error, FileOperation operation, const std::filesystem::path& path) {
    throw DataFileError(error, operation, path);
}

}  // namespace

// The base text reads `path` and `found` before the members take them over by move.
NotARegularDataFile::NotARegularDataFile(std::filesystem::path path, TableName found)
    : std::runtime_error("cannot read " + QuotedPath(path) + ": " + WhatIsThere(found) +
                         (found.Kind == NameKind::Nothing ? "" : ", not a regular file")),
      Path(std::move(path)),
      Found(std::move(found)) {}

std::optional<TableFile> TableFile::Open(const std::filesystem::path& path) {
    if (injectedFaults && injectedFaults->Open)
        if (const int error = injectedFaults->Open(path)) {
            if (error == ENOENT) return std::nullopt;
            Fail(error, FileOperation::Open, path);
        }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Kept at once, because the calls that follow may overwrite errno.
        const int error = errno;
        // A link to a missing file is no table, and says so: it is neither
        // "no table, build one" nor something a build may write through.
        if (error == ENOENT) {
            const TableName name = LookAtTableName(path);
            if (!name.IsLink) return std::nullopt;
            throw NotARegularDataFile(path, name);
        }
        Fail(error, FileOperation::Open, path);
    }
    // From here on `file` owns the descriptor, so each throw below closes it. The size 0 stands
    // only until fstat has given the real one.
    TableFile file(fd, 0, path);
    struct stat status {};
    if (::fstat(fd, &status) != 0) Fail(errno, FileOperation::Examine, path);
    // Opening a directory read-only succeeds, so it has to be refused here, with the error a read
    // of it would give.
    if (S_ISDIR(status.st_mode)) Fail(EISDIR, FileOperation::Read, path);
    if (!S_ISREG(status.st_mode))
        throw NotARegularDataFile(path, LookAtTableName(path));
    // A regular file never blocks; reads go on as usual without the flag.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(errno, FileOperation::Examine, path);
    file.size_ = status.st_size;
    return file;
}

TableFile::TableFile(int fd, int64_t size, std::filesystem::path path)
    : fd_(fd), size_(size), path_(std::move(path)) {}

// The source is left with -1, which its destructor does not close; otherwise the descriptor would
// be closed twice.
TableFile::TableFile(TableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), path_(std::move(other.path_)) {}

TableFile& TableFile::operator=(TableFile&& other) noexcept {
    // Without this test a self-assignment would close the descriptor and then keep its number.
    if (this == &other) return *this;
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    path_ = std::move(other.path_);
    return *this;
}

TableFile::~TableFile() {
    if (fd_ >= 0) ::close(fd_);
}

size_t TableFile::ReadAt(uint8_t* buffer, size_t size, int64_t offset) const {
    // A fault can only lower the size, so the buffer is never overrun.
    if (injectedFaults && injectedFaults->Read) size = std::min(size, injectedFaults->Read(offset, size));
    size_t got = 0;
    // pread may give fewer bytes than asked for: of 100 it may bring 60, and the next turn asks
    // for 40 at offset + 60. An interrupted call is repeated; 0 means the end of the file.
    while (got < size) {
        const ssize_t result = ::pread(fd_, buffer + got, size - got, static_cast<off_t>(offset + got));
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) Fail(errno, FileOperation::Read, path_);
        if (result == 0) break;
        got += static_cast<size_t>(result);
    }
    return got;
}

void TableFile::AdviseSequential() const {
    // Only advice: the read is the same without it.
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// The global points at this object's own member, so the object must stay where it is. Nested
// objects must end in reverse order, as each one puts back the pointer it found.
InjectedTableFileFaults::InjectedTableFileFaults(TableFileFaults faults)
    : faults_(std::move(faults)), previous_(injectedFaults) {
    injectedFaults = &faults_;
}

InjectedTableFileFaults::~InjectedTableFileFaults() { injectedFaults = previous_; }

}  // namespace staircase
