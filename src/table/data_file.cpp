#include "table/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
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

// The block size of the load, a multiple of 8 so that every block fills whole
// groups of the store: small enough to stay in the cache while it is checked
// and stored.
constexpr size_t LoadBlockSize = 64 * 1024;

// The save writes the table in chunks of this size, looking for a stop
// between them.
constexpr int64_t SaveChunkSize = 8 << 20;

// Raises the error of the file operation that has just failed. errno is taken
// before any text is built, since building it may allocate.
[[noreturn]] void Fail(const char* operation, const std::filesystem::path& path,
                       const std::filesystem::path& target = {}) {
    const int error = errno;
    std::string text = std::string(operation) + " " + QuotedPath(path);
    if (!target.empty()) text += " to " + QuotedPath(target);
    throw DataFileError(error, text);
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
    if (::close(file.Release()) != 0) Fail("cannot close", path);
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
        if (errno != EEXIST) Fail("cannot create temporary data file", candidate);
    }
    Fail("cannot find a free temporary name for", path);
}

// Writes all bytes; a write that stores nothing more is a failure (a full
// file system reports ENOSPC on the next write, but say so if it does not).
void WriteAll(int fd, const uint8_t* data, size_t size, const std::filesystem::path& path) {
    size_t written = 0;
    while (written < size) {
        const ssize_t result = ::write(fd, data + written, size - written);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) Fail("cannot write", path);
        if (result == 0) {
            errno = ENOSPC;
            Fail("short write to", path);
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
        throw DataFileError(EEXIST, "a file appeared at " + QuotedPath(path) +
                                        " while the table was built; it is kept and the new table is not saved");
    };
    if (!replace) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return;
        if (errno == EEXIST) keepTheOther();
        if (errno != EINVAL && errno != ENOSYS) Fail("cannot rename", temporary, path);
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0) keepTheOther();
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename", temporary, path);
}

void SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail("cannot open directory", directory);
    // Some file systems cannot sync a directory at all; the rename is then as
    // durable as they make it.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL) Fail("cannot flush directory", directory);
    CloseChecked(dir, directory);
}

[[noreturn]] void Damaged(const std::filesystem::path& path, const std::string& finding) {
    throw DamagedDataFile("damaged data file " + QuotedPath(path) + ": " + finding);
}

// The checks of a table's bytes that need no look at the moves, made block by
// block as the file goes by, so that the first damage ends the load: every
// byte at most MaxTableDistance, distance 0 at the house position and nowhere
// else. Within a block a byte above the limit is named before a misplaced 0.
class ContentCheck {
public:
    explicit ContentCheck(const std::filesystem::path& path) : path_(path) {}

    // The whole block is summed up first by a loop the compiler vectorises;
    // only a block with something to report is looked at byte by byte.
    void Block(int64_t offset, const uint8_t* bytes, size_t count) const {
        uint8_t greatest = 0;
        size_t zeros = 0;
        for (size_t k = 0; k < count; ++k) {
            greatest = std::max(greatest, bytes[k]);
            zeros += bytes[k] == 0;
        }
        if (greatest > MaxTableDistance) {
            const size_t k = static_cast<size_t>(
                std::find_if(bytes, bytes + count, [](uint8_t b) { return b > MaxTableDistance; }) - bytes);
            Damaged(path_, "every byte must be at most " + std::to_string(MaxTableDistance) + ", found " +
                               std::to_string(bytes[k]) + " at offset " + std::to_string(offset + k));
        }
        const bool goalHere = offset <= GoalIndex && GoalIndex < offset + static_cast<int64_t>(count);
        if (goalHere && bytes[GoalIndex - offset] != 0)
            Damaged(path_, "the house position (index " + std::to_string(GoalIndex) +
                               ") must have distance 0, found " + std::to_string(bytes[GoalIndex - offset]));
        if (zeros == (goalHere ? 1u : 0u)) return;
        for (size_t k = 0; k < count; ++k)
            if (bytes[k] == 0 && offset + static_cast<int64_t>(k) != GoalIndex)
                Damaged(path_, "only the house position (index " + std::to_string(GoalIndex) +
                                   ") may have distance 0, found 0 at offset " + std::to_string(offset + k));
    }

private:
    const std::filesystem::path& path_;
};

// Stores the bytes of one block from `index` on. A block of a complete file
// starts at a multiple of 8 (LoadBlockSize is one), so it fills whole groups, which
// are stored eight values at a time; bytes outside whole groups, which only a
// file of another length would give, go one by one.
void StoreBlock(THuf& store, int32_t index, const uint8_t* bytes, size_t count) {
    size_t k = 0;
    for (; k < count && (index + k) % 8 != 0; ++k) store.SetDistance(index + static_cast<int32_t>(k), bytes[k]);
    for (; k + 8 <= count; k += 8) store.SetGroupDistances((index + static_cast<int64_t>(k)) / 8, bytes + k);
    for (; k < count; ++k) store.SetDistance(index + static_cast<int32_t>(k), bytes[k]);
}

}  // namespace

std::filesystem::path DataFilePath(const std::filesystem::path& dataDir) {
    return dataDir / DataFileName;
}

bool SaveDatabase(const TBuf& buffer, const std::filesystem::path& path, const SaveOptions& options) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    auto stopping = [&] { return options.Stop && options.Stop->load(); };
    int fd = -1;
    const std::filesystem::path temporary = CreateTemporaryFile(path, fd);
    Descriptor file(fd);
    try {
        // Held until the file is closed: a build cleaning up the folder
        // leaves a temporary file alone while a save holds it.
        if (::flock(file.Get(), LOCK_EX) != 0) Fail("cannot lock", temporary);
        for (int64_t offset = 0; offset < PositionCount; offset += SaveChunkSize) {
            if (stopping()) break;
            const int64_t size = std::min<int64_t>(SaveChunkSize, PositionCount - offset);
            WriteAll(file.Get(), buffer.Data() + offset, static_cast<size_t>(size), temporary);
            // The chunk starts on its way to the disk and the one before is
            // waited for, so the final flush has little left to do and a stop
            // is seen within about a chunk's time. Only advice: a file system
            // without it is flushed by fsync alone.
            ::sync_file_range(file.Get(), offset, size, SYNC_FILE_RANGE_WRITE);
            if (offset > 0)
                ::sync_file_range(file.Get(), offset - SaveChunkSize, SaveChunkSize,
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        }
        if (!stopping() && ::fsync(file.Get()) != 0) Fail("cannot flush", temporary);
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

bool LoadDatabase(THuf& store, const std::filesystem::path& path, const std::atomic<bool>* stop) {
    std::optional<TableFile> file = TableFile::Open(path);
    if (!file) return false;
    if (file->Size() != PositionCount)
        Damaged(path, "expected " + std::to_string(PositionCount) + " bytes, found " +
                          std::to_string(file->Size()) + " bytes");
    file->AdviseSequential();

    // Block by block, each block checked, then stored whole groups at a time
    // (StoreBlock). Whatever goes wrong, the store is left empty.
    try {
        const ContentCheck check(path);
        std::vector<uint8_t> block(LoadBlockSize);
        int64_t index = 0;
        for (;;) {
            if (stop && stop->load(std::memory_order_relaxed)) throw LoadStopped();
            const size_t got = file->Read(block.data(), LoadBlockSize);
            if (got == 0) break;
            if (got > static_cast<size_t>(PositionCount - index)) Damaged(path, "the file grew while it was read");
            check.Block(index, block.data(), got);
            StoreBlock(store, static_cast<int32_t>(index), block.data(), got);
            index += static_cast<int64_t>(got);
        }
        if (index != PositionCount) Damaged(path, "the file shrank while it was read");
    } catch (...) {
        store.Clear();
        throw;
    }
    return true;
}

}  // namespace staircase
