#include "database/data_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace staircase {

namespace {

// The block size of the load: a complete file takes 25,418 full blocks and one
// of 6,856 bytes.
constexpr size_t LoadBlockSize = 10'000;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Raises the error of the file operation that has just failed. errno is taken
// before any text is built, since building it may allocate.
[[noreturn]] void Fail(const char* operation, const std::filesystem::path& path,
                       const std::filesystem::path& target = {}) {
    const int error = errno;
    std::string text = std::string(operation) + " " + Quoted(path);
    if (!target.empty()) text += " to " + Quoted(target);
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

void SyncDirectory(const std::filesystem::path& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail("cannot open directory", directory);
    // Some file systems cannot sync a directory at all; the rename is then as
    // durable as they make it.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL) Fail("cannot flush directory", directory);
    CloseChecked(dir, directory);
}

// Reads until the buffer is full or the file ends; returns the bytes read.
size_t ReadBlock(int fd, uint8_t* buffer, size_t size, const std::filesystem::path& path) {
    size_t got = 0;
    while (got < size) {
        const ssize_t result = ::read(fd, buffer + got, size - got);
        if (result < 0 && errno == EINTR) continue;
        if (result < 0) Fail("cannot read", path);
        if (result == 0) break;
        got += static_cast<size_t>(result);
    }
    return got;
}

// The offset of the first byte above MaxStoredDistance, or -1. Whole chunks
// are scanned for their greatest byte first, a loop the compiler vectorises;
// only a chunk that holds a bad byte is searched byte by byte.
int64_t FirstBadByte(const uint8_t* data, size_t size) {
    constexpr size_t Chunk = 64 * 1024;
    for (size_t start = 0; start < size; start += Chunk) {
        const size_t end = std::min(size, start + Chunk);
        uint8_t greatest = 0;
        for (size_t k = start; k < end; ++k) greatest = std::max(greatest, data[k]);
        if (greatest <= MaxStoredDistance) continue;
        for (size_t k = start; k < end; ++k)
            if (data[k] > MaxStoredDistance) return static_cast<int64_t>(k);
    }
    return -1;
}

[[noreturn]] void Damaged(const std::filesystem::path& path, const std::string& finding) {
    throw DamagedDataFile("damaged data file " + Quoted(path) + ": " + finding);
}

// Checks the whole file before anything is stored: exactly PositionCount
// bytes, each a distance a store slot can hold.
void CheckContent(int fd, const std::filesystem::path& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) Fail("cannot examine", path);
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        Fail("cannot read", path);
    }
    if (status.st_size != PositionCount)
        Damaged(path, "expected " + std::to_string(PositionCount) + " bytes, found " +
                          std::to_string(status.st_size) + " bytes");

    void* mapped = ::mmap(nullptr, PositionCount, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) Fail("cannot map", path);
    const int64_t bad = FirstBadByte(static_cast<const uint8_t*>(mapped), PositionCount);
    const int badValue = bad >= 0 ? static_cast<const uint8_t*>(mapped)[bad] : 0;
    if (::munmap(mapped, PositionCount) != 0) Fail("cannot unmap", path);
    if (bad >= 0)
        Damaged(path, "every byte must be at most " + std::to_string(MaxStoredDistance) +
                          ", found " + std::to_string(badValue) + " at offset " +
                          std::to_string(bad));
}

// Stores the bytes of one block from `index` on. A block of a complete file
// starts at a multiple of 8 (10,000 is one), so it fills whole groups, which
// are stored eight values at a time; bytes outside whole groups, which only a
// file of another length would give, go one by one.
void StoreBlock(THuf& store, int32_t index, const uint8_t* bytes, size_t count) {
    size_t k = 0;
    for (; k < count && (index + k) % 8 != 0; ++k) store.SetDistance(index + static_cast<int32_t>(k), bytes[k]);
    for (; k + 8 <= count; k += 8) store.SetGroupDistances((index + static_cast<int64_t>(k)) / 8, bytes + k);
    for (; k < count; ++k) store.SetDistance(index + static_cast<int32_t>(k), bytes[k]);
}

}  // namespace

DataFileError::DataFileError(int errorNumber, const std::string& what)
    : std::system_error(errorNumber, std::generic_category(), what) {}

std::filesystem::path DataFilePath(const std::filesystem::path& dataDir) {
    return dataDir / DataFileName;
}

void SaveDatabase(const TBuf& buffer, const std::filesystem::path& path) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    int fd = -1;
    const std::filesystem::path temporary = CreateTemporaryFile(path, fd);
    Descriptor file(fd);
    try {
        // The whole array goes out in one write request; WriteAll only goes
        // on when the system stores part of it.
        WriteAll(file.Get(), buffer.Data(), PositionCount, temporary);
        if (::fsync(file.Get()) != 0) Fail("cannot flush", temporary);
        CloseChecked(file, temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename", temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(directory);
}

void LoadDatabase(THuf& store, const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return;
        Fail("cannot examine", path);
    }
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) Fail("cannot open", path);
    CheckContent(file.Get(), path);

    // Block by block, each block stored whole groups at a time (StoreBlock).
    // The file was checked above; the checks below only guard against it
    // changing while it is read.
    std::vector<uint8_t> block(LoadBlockSize);
    int32_t index = 0;
    for (;;) {
        const size_t got = ReadBlock(file.Get(), block.data(), LoadBlockSize, path);
        if (got == 0) break;
        if (got > static_cast<size_t>(PositionCount - index) ||
            *std::max_element(block.begin(), block.begin() + got) > MaxStoredDistance)
            Damaged(path, "the file changed while it was read");
        StoreBlock(store, index, block.data(), got);
        index += static_cast<int32_t>(got);
    }
    if (index != PositionCount) Damaged(path, "the file changed while it was read");
    CloseChecked(file, path);
}

}  // namespace staircase
