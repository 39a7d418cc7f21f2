#include "table/data_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>
#include <optional>
#include <vector>

#include "table/table_file.h"

namespace staircase {

namespace {

// The save writes the table in chunks of this size, looking for a stop
// between them.
constexpr int64_t SaveChunkSize = 8 << 20;

// Raises the error of the file operation that has just failed. errno is taken
// before any text is built, since building it may allocate.
[[noreturn]] void Fail(FileOperation operation, const std::filesystem::path& path,
                       const std::filesystem::path& target = {}) {
    const int error = errno;
    throw DataFileError(error, operation, path, target);
}

// Closes a descriptor on every path out of a routine; Release() hands the
// descriptor over to an explicit, checked close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void CloseChecked(Descriptor& file, const std::filesystem::path& path) {
    if (::close(file.Release()) != 0) Fail(FileOperation::Close, path);
}

// Creates a new file with a name no other file has, beside the final file, so
// that the rename that completes a save stays within one file system.
std::filesystem::path CreateTemporaryFile(const std::filesystem::path& path, int& fd) {
    std::random_device entropy;
    std::mt19937_64 generator(entropy());
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int k = 0; k < 8; ++k) suffix += letters[generator() % letters.size()];
        std::filesystem::path candidate = path;
        candidate += ".tmp-" + suffix;
        fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return candidate;
        if (errno != EEXIST) Fail(FileOperation::CreateTemporary, candidate);
    }
    Fail(FileOperation::FindTemporaryName, path);
}

// A file size limit (ulimit -f) ends a process that writes past it with
// SIGXFSZ, which would leave the temporary file and the build's lock behind.
// While the save writes, the signal is ignored: the write fails with EFBIG
// instead, and the save cleans up and says so.
class SignalIgnored {
public:
    explicit SignalIgnored(int signal) : signal_(signal) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        set_ = ::sigaction(signal_, &ignore, &previous_) == 0;
    }
    ~SignalIgnored() {
        if (set_) ::sigaction(signal_, &previous_, nullptr);
    }
    SignalIgnored(const SignalIgnored&) = delete;
    SignalIgnored& operator=(const SignalIgnored&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
    bool set_ = false;
};

[[noreturn]] void FailTooLarge(const std::filesystem::path& path) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        throw DataFileError(EFBIG, FileOperation::WriteBeyondLimit, path, {}, limit.rlim_cur / 1'000'000);
    throw DataFileError(EFBIG, FileOperation::Write, path);
}

// Writes all bytes; a write that stores nothing more is a failure (a full
// file system reports ENOSPC on the next write, but say so if it does not).
void WriteAll(int fd, const uint8_t* data, size_t size, const std::filesystem::path& path) {
    size_t written = 0;
    while (written < size) {
        const ssize_t result = ::write(fd, data + written, size - written);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0 && errno == EFBIG) FailTooLarge(path);
        if (result < 0) Fail(FileOperation::Write, path);
        if (result == 0) {
            errno = ENOSPC;
            Fail(FileOperation::ShortWrite, path);
        }
        written += static_cast<size_t>(result);
    }
}

// Renames the complete temporary file to its final name. Without
// `replace`, a file that has appeared at that name is kept: the rename then
// fails with EEXIST. A file system that cannot rename without replacing
// gets a look first instead.
void PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path, bool replace) {
    auto keepTheOther = [&] {
        throw DataFileError(EEXIST, FileOperation::KeepAppearedFile, path);
    };
    if (!replace) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return;
        if (errno == EEXIST) keepTheOther();
        if (errno != EINVAL && errno != ENOSYS) Fail(FileOperation::Rename, temporary, path);
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0) keepTheOther();
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail(FileOperation::Rename, temporary, path);
}

void SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail(FileOperation::OpenFolder, directory);
    // Some file systems cannot sync a directory at all; the rename is then as
    // durable as they make it.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL) Fail(FileOperation::FlushFolder, directory);
    CloseChecked(dir, directory);
}

// Stores the bytes of one block from `index` on. A block of a complete file
// starts at a multiple of 8 (TableBlockSize is one), so it fills whole
// groups, which are packed by the load's vector kernels; bytes outside whole
// groups, which only a file cut short while it is read gives, go one by one.
void StoreBlock(THuf& store, int64_t index, const uint8_t* bytes, size_t count) {
    size_t k = 0;
    for (; k < count && (index + k) % 8 != 0; ++k) store.SetDistance(static_cast<int32_t>(index + k), bytes[k]);
    const int64_t groups = static_cast<int64_t>(count - k) / 8;
    store.SetGroupsDistances((index + static_cast<int64_t>(k)) / 8, groups, bytes + k);
    for (k += static_cast<size_t>(8 * groups); k < count; ++k)
        store.SetDistance(static_cast<int32_t>(index + k), bytes[k]);
}

}  // namespace

std::filesystem::path DataFilePath(const std::filesystem::path& dataDir) {
    return dataDir / DataFileName;
}

FoundDataFile FindDataFile(const std::filesystem::path& dataDir) {
    FoundDataFile found;
    found.Path = DataFilePath(dataDir);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(found.Path, error);
    // A name that is free comes with an error code too; only another
    // error is the folder's.
    if (status.type() == std::filesystem::file_type::not_found) return found;
    found.FolderError = error;
    found.Present = !error && std::filesystem::exists(status);
    return found;
}

namespace {

// The save of SaveDatabase and SaveTableStream: `size` bytes, asked of
// `chunk(offset, count)` a chunk at a time, into a temporary file renamed to
// `path` once complete.
template <typename Chunk>
bool SaveChunks(int64_t size, const std::filesystem::path& path, const SaveOptions& options, Chunk&& chunk) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    auto stopping = [&] { return options.Stop && options.Stop->load(); };
    const SignalIgnored fileSizeLimit(SIGXFSZ);
    int fd = -1;
    const std::filesystem::path temporary = CreateTemporaryFile(path, fd);
    Descriptor file(fd);
    try {
        // Held until the file is closed: a build cleaning up the folder
        // leaves a temporary file alone while a save holds it.
        if (::flock(file.Get(), LOCK_EX) != 0) Fail(FileOperation::Lock, temporary);
        for (int64_t offset = 0; offset < size; offset += SaveChunkSize) {
            if (stopping()) break;
            const int64_t count = std::min<int64_t>(SaveChunkSize, size - offset);
            WriteAll(file.Get(), chunk(offset, static_cast<size_t>(count)), static_cast<size_t>(count), temporary);
            // The chunk starts on its way to the disk and the one before is
            // waited for, so the final flush has little left to do and a stop
            // is seen within about a chunk's time. Only advice: a file system
            // without it is flushed by fsync alone.
            ::sync_file_range(file.Get(), offset, count, SYNC_FILE_RANGE_WRITE);
            if (offset > 0)
                ::sync_file_range(file.Get(), offset - SaveChunkSize, SaveChunkSize,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        }
        if (!stopping() && ::fsync(file.Get()) != 0) Fail(FileOperation::Flush, temporary);
        CloseChecked(file, temporary);
        if (stopping()) {
            ::unlink(temporary.c_str());
            return false;
        }
        PutInPlace(temporary, path, options.ReplaceExisting);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(directory);
    return true;
}

}  // namespace

bool SaveDatabase(const TBuf& buffer, const std::filesystem::path& path, const SaveOptions& options) {
    return SaveChunks(PositionCount, path, options,
                      [&](int64_t offset, size_t) { return buffer.Data() + offset; });
}

bool SaveTableStream(int64_t size, const std::filesystem::path& path, const TableChunkWriter& fill,
                     const SaveOptions& options) {
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(SaveChunkSize, size)));
    return SaveChunks(size, path, options, [&](int64_t offset, size_t count) {
        fill(offset, chunk.data(), count);
        return static_cast<const uint8_t*>(chunk.data());
    });
}

bool LoadDatabase(THuf& store, const std::filesystem::path& path, const std::atomic<bool>* stop) {
    std::optional<TableFile> file = TableFile::Open(path);
    if (!file) return false;
    if (file->Size() != PositionCount)
        throw DamagedDataFile(path, TableDamage::WrongSize(file->Size()));
    file->AdviseSequential();

    // Each block is checked, then stored whole groups at a time
    // (StoreBlock). Whatever goes wrong, the store is left empty.
    try {
        ReadTableBlocks(
            *file,
            [&](int64_t offset, const uint8_t* bytes, size_t count) {
                if (const std::optional<TableDamage> damage = FindByteDamage(offset, bytes, count))
                    throw DamagedDataFile(path, *damage);
                StoreBlock(store, offset, bytes, count);
            },
            {.Stop = stop});
    } catch (...) {
        store.Clear();
        throw;
    }
    return true;
}

}  // namespace staircase
