/*
 * Keeps one rank's distances on disk, a byte per position at its local offset, and moves them to
 * and from the two-bit codes chunk by chunk. WriteLayer stores the positions a pass has just
 * reached and must run while their codes are still New, before LayerCodes::Advance; Flush then
 * makes them durable. On resuming, Open checks the file and LoadCodes rebuilds the codes from it.
 * Failures are thrown as DataFileError.
 */
#include "mpi/rank_part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "table/distance_store.h"
#include "table/file_error.h"

namespace staircase {

namespace {

// errno is saved first, since building the exception could change it.
[[noreturn]] void Fail(FileOperation operation, const std::filesystem::path& path) {
    const int error = errno;
    throw DataFileError(error, operation, path);
}

}  // namespace

RankPartFile::RankPartFile(std::filesystem::path path, int fd, int64_t count)
    : path_(std::move(path)), fd_(fd), count_(count) {}

// The source is left with -1, so only one of the two objects closes the descriptor.
RankPartFile::RankPartFile(RankPartFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), count_(other.count_) {}

RankPartFile::~RankPartFile() {
    if (fd_ >= 0) ::close(fd_);
}

RankPartFile RankPartFile::Create(const std::filesystem::path& path, int64_t count) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Fail(FileOperation::Open, path);
    // From here the object owns the descriptor, so a failing write below still closes it.
    RankPartFile part(path, fd, count);
    // One filled buffer serves all chunks; the last write takes only the remaining bytes.
    const std::vector<uint8_t> unreached(static_cast<size_t>(std::min(Chunk, count)), NotReached);
    for (int64_t offset = 0; offset < count; offset += Chunk)
        part.Write(offset, unreached.data(), std::min(Chunk, count - offset));
    return part;
}

RankPartFile RankPartFile::Open(const std::filesystem::path& path, int64_t count) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) Fail(FileOperation::Open, path);
    RankPartFile part(path, fd, count);
    struct stat status {};
    if (::fstat(fd, &status) != 0) Fail(FileOperation::Examine, path);
    // The size must match exactly, as a part of another deal would put distances at the wrong
    // positions. No system call has failed here, so errno is set by hand for Fail.
    if (!S_ISREG(status.st_mode) || status.st_size != count) {
        errno = EINVAL;
        Fail(FileOperation::Read, path);
    }
    return part;
}

// pwrite may take fewer bytes than asked, so the loop goes on from where it stopped; a signal
// before any byte was written just repeats the call.
void RankPartFile::Write(int64_t offset, const uint8_t* bytes, int64_t size) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd_, bytes, static_cast<size_t>(size), offset);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail(FileOperation::Write, path_);
        if (written == 0) {
            errno = ENOSPC;
            Fail(FileOperation::ShortWrite, path_);
        }
        bytes += written;
        offset += written;
        size -= written;
    }
}

void RankPartFile::Read(int64_t offset, uint8_t* bytes, int64_t size) const {
    while (size > 0) {
        const ssize_t got = ::pread(fd_, bytes, static_cast<size_t>(size), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(FileOperation::Read, path_);
        // The file ended before the requested range did.
        if (got == 0) {
            errno = EIO;
            Fail(FileOperation::Read, path_);
        }
        bytes += got;
        offset += got;
        size -= got;
    }
}

void RankPartFile::WriteLayer(const LayerCodes& codes, int64_t chunk, uint8_t distance, std::vector<uint8_t>& buffer) {
    const int64_t first = chunk * Chunk;
    const int64_t size = std::min(Chunk, count_ - first);
    constexpr int64_t wordsPerChunk = Chunk / LayerCodes::PerWord;
    const int64_t firstWord = chunk * wordsPerChunk;
    const int64_t endWord = std::min(codes.WordCount(), firstWord + wordsPerChunk);
    bool any = false;
    // A chunk without new positions costs no file access.
    for (int64_t w = firstWord; w < endWord && !any; ++w) any = codes.NewOf(w) != 0;
    if (!any) return;
    buffer.resize(static_cast<size_t>(Chunk));
    // The chunk is read first because the distances of earlier layers in it must survive the write
    // back.
    Read(first, buffer.data(), size);
    for (int64_t w = firstWord; w < endWord; ++w) {
        uint64_t fresh = codes.NewOf(w);
        while (fresh) {
            // Position k of a word has bit 2k, hence the halving: in word 3, bit 10 is local
            // position 3 * 32 + 5 = 101.
            const int64_t local = w * LayerCodes::PerWord + std::countr_zero(fresh) / 2;
            fresh &= fresh - 1;
            buffer[static_cast<size_t>(local - first)] = distance;
        }
    }
    Write(first, buffer.data(), size);
}

void RankPartFile::Flush() {
    // EINVAL means the file does not support syncing, which is accepted.
    if (::fdatasync(fd_) != 0 && errno != EINVAL) Fail(FileOperation::Flush, path_);
}

// Expects codes that are all Unreached, since unreached positions are skipped, and returns the
// chunk's number of frontier positions.
int64_t RankPartFile::LoadCodes(LayerCodes& codes, int64_t chunk, uint8_t layer, std::vector<uint8_t>& buffer) {
    const int64_t first = chunk * Chunk;
    const int64_t size = std::min(Chunk, count_ - first);
    buffer.resize(static_cast<size_t>(Chunk));
    Read(first, buffer.data(), size);
    int64_t frontier = 0;
    bool undone = false;
    for (int64_t k = 0; k < size; ++k) {
        uint8_t& distance = buffer[static_cast<size_t>(k)];
        if (distance == NotReached) continue;
        // A distance beyond `layer` comes from a pass that did not count as finished, and is taken
        // back so that the pass can run again. For layer 5, a 6 becomes NotReached, a 5 Frontier
        // and a 3 Done.
        if (distance > layer) {
            distance = NotReached;
            undone = true;
        } else if (distance == layer) {
            codes.Set(first + k, LayerCode::Frontier);
            ++frontier;
        } else {
            codes.Set(first + k, LayerCode::Done);
        }
    }
    if (undone) Write(first, buffer.data(), size);
    return frontier;
}

}  // namespace staircase
