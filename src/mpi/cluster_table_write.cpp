/*
 * Turns the ranks' part files into the one table file. Rank 0 creates and locks a temporary file
 * and broadcasts its name, every rank writes its own blocks into it through an MPI-IO view, and
 * rank 0 then checks, flushes and renames it. The work runs in collective steps, so a rank that
 * fails keeps the text of its failure and goes on taking part until the next agreement, where all
 * ranks throw together. Rank 0 alone holds the descriptor and the lock, and alone removes the file
 * after a failure.
 */
#include "mpi/cluster_table_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "mpi/signal_cleanup.h"
#include "table/file_error.h"

namespace staircase {

namespace {

// Reads errno, so it has to be called before another system call can overwrite it.
std::string SystemText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + QuotedPath(path) + ": " + std::strerror(errno);
}

std::string MpiText(int code) {
    char text[MPI_MAX_ERROR_STRING];
    int length = 0;
    MPI_Error_string(code, text, &length);
    return std::string(text, static_cast<size_t>(length));
}

// A new file beside `table` with a save's temporary name, created and
// locked by rank 0; empty text on success, the failure otherwise.
std::string CreateTemporary(const std::filesystem::path& table, std::filesystem::path& temporary, int& fd) {
    std::random_device entropy;
    std::mt19937_64 generator(entropy());
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int k = 0; k < 8; ++k) suffix += letters[generator() % letters.size()];
        temporary = table;
        temporary += ".tmp-" + suffix;
        // O_EXCL makes creation fail when the name exists, so a file belonging to another save is
        // never opened or truncated.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            SetTemporaryToRemove(temporary);
            if (::flock(fd, LOCK_EX) != 0) return SystemText("cannot lock", temporary);
            return {};
        }
        // Only a name already taken is worth another try; a missing folder or a lack of rights
        // would fail the same way each time.
        if (errno != EEXIST) return SystemText("cannot create the temporary table", temporary);
    }
    return "cannot find a free temporary name beside " + QuotedPath(table);
}

// Rank 0's part: the renamed file in place and its folder flushed.
std::string PutInPlace(const std::filesystem::path& temporary, const std::filesystem::path& table, bool replace) {
    // Both calls swap the name in one step. RENAME_NOREPLACE makes the kernel itself refuse an
    // existing table, which leaves no gap between a check and the rename.
    if (replace ? ::rename(temporary.c_str(), table.c_str()) != 0
                : ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, table.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return "a table appeared at " + QuotedPath(table) + " during the build; it is kept";
        return SystemText("cannot rename the temporary table to", table);
    }
    // The temporary name no longer exists after the rename, so there is nothing left under it to
    // clean up.
    SetTemporaryToRemove({});
    // A bare file name has an empty parent path, which open would reject; "." stands for it.
    // Flushing the folder makes the new name itself durable, and a folder that can't be opened
    // does not undo the finished rename.
    const std::filesystem::path folder = table.has_parent_path() ? table.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Every rank learns whether all succeeded; the first failure's text (by
// rank) is raised on all.
void AgreeOrThrow(MPI_Comm comm, const std::string& failure) {
    // Collective, so every rank must get here, failed or not.
    int rank = 0, ranks = 1;
    MPI_Comm_rank(comm, &rank);
    MPI_Comm_size(comm, &ranks);
    // A rank that succeeded offers `ranks`, larger than any rank number, so the minimum is the
    // lowest failed rank. With 4 ranks of which 1 and 3 failed, the minimum of 4, 1, 4, 3 is 1;
    // with no failure it is 4.
    int failed = failure.empty() ? ranks : rank;
    MPI_Allreduce(MPI_IN_PLACE, &failed, 1, MPI_INT, MPI_MIN, comm);
    if (failed == ranks) return;
    // The fixed size lets every rank pass the same count to the broadcast; a longer text is cut by
    // snprintf.
    char text[1024] = {};
    if (rank == failed) std::snprintf(text, sizeof text, "rank %d: %s", rank, failure.c_str());
    MPI_Bcast(text, sizeof text, MPI_CHAR, failed, comm);
    throw ClusterWriteFailed(text);
}

}  // namespace

void WriteClusterTable(MPI_Comm comm, const IndexDeal& deal, const RankPartFile& part,
                       const std::filesystem::path& table, bool replace) {
    int rank = 0;
    MPI_Comm_rank(comm, &rank);
    std::filesystem::path temporary;
    int fd = -1;
    std::string failure;
    if (rank == 0) {
        failure = CreateTemporary(table, temporary, fd);
        // An open descriptor together with a failure means the file was created but not locked, so
        // it has to be removed here. When creation itself failed, fd is still -1.
        if (!failure.empty() && fd >= 0) {
            ::unlink(temporary.c_str());
            SetTemporaryToRemove({});
            ::close(fd);
        }
    }
    AgreeOrThrow(comm, failure);

    // Rank 0's name for every rank.
    std::string name = temporary.string();
    // The other ranks have an empty name so far and need the length before they can make room for
    // the characters.
    int length = static_cast<int>(name.size());
    MPI_Bcast(&length, 1, MPI_INT, 0, comm);
    name.resize(static_cast<size_t>(length));
    MPI_Bcast(name.data(), length, MPI_CHAR, 0, comm);
    temporary = name;

    // The file is unlinked before the descriptor is closed, so the lock lasts as long as the name
    // does.
    auto removeTemporary = [&] {
        if (rank != 0) return;
        ::unlink(temporary.c_str());
        SetTemporaryToRemove({});
        ::close(fd);
    };
    try {
        MPI_File file;
        // Opened without MPI_MODE_CREATE: a rank that doesn't see rank 0's folder fails here
        // instead of making a file of its own.
        int code = MPI_File_open(comm, temporary.c_str(), MPI_MODE_WRONLY, MPI_INFO_NULL, &file);
        AgreeOrThrow(comm, code == MPI_SUCCESS ? "" : "cannot open " + QuotedPath(temporary) + " with MPI-IO: " +
                                                          MpiText(code) + " (the data folder must be shared)");
        // The rank's blocks lie Ranks blocks apart from its first one.
        MPI_Datatype block, dealt;
        MPI_Type_contiguous(static_cast<int>(IndexDeal::Block), MPI_BYTE, &block);
        // One block of data followed by a gap up to the rank's next block. With 3 ranks, rank 1
        // starts at byte 65536 and its local offset 65536 lands at 65536 + 3 * 65536 = 262144, the
        // start of block 4, as IndexOf gives.
        MPI_Type_create_resized(block, 0, static_cast<MPI_Aint>(IndexDeal::Block) * deal.Ranks, &dealt);
        MPI_Type_commit(&dealt);
        code = MPI_File_set_view(file, static_cast<MPI_Offset>(rank) * IndexDeal::Block, MPI_BYTE, dealt, "native",
                                 MPI_INFO_NULL);
        failure = code == MPI_SUCCESS ? "" : "cannot set the view of " + QuotedPath(temporary) + ": " + MpiText(code);

        // As many collective writes on every rank, the last ones empty where
        // a rank's part is shorter.
        int64_t chunks = part.ChunkCount();
        MPI_Allreduce(MPI_IN_PLACE, &chunks, 1, MPI_INT64_T, MPI_MAX, comm);
        std::vector<uint8_t> buffer(static_cast<size_t>(RankPartFile::Chunk));
        for (int64_t chunk = 0; chunk < chunks; ++chunk) {
            const int64_t offset = chunk * RankPartFile::Chunk;
            // Past the end of a shorter part the difference is negative and is clamped to an empty
            // write.
            const int64_t size = std::clamp<int64_t>(part.Count() - offset, 0, RankPartFile::Chunk);
            if (failure.empty() && size > 0) {
                try {
                    part.Read(offset, buffer.data(), size);
                } catch (const std::exception& error) {
                    failure = error.what();
                }
            }
            MPI_Status status;
            // The offset counts only bytes visible through the view, so it is the local offset in
            // the part. A rank that has failed still makes the call with 0 bytes, because the
            // others would wait for it otherwise.
            code = MPI_File_write_at_all(file, offset, buffer.data(), failure.empty() ? static_cast<int>(size) : 0,
                                         MPI_BYTE, &status);
            if (failure.empty() && code != MPI_SUCCESS)
                failure = "cannot write " + QuotedPath(temporary) + ": " + MpiText(code);
        }
        code = MPI_File_sync(file);
        if (failure.empty() && code != MPI_SUCCESS)
            failure = "cannot flush " + QuotedPath(temporary) + ": " + MpiText(code);
        code = MPI_File_close(&file);
        if (failure.empty() && code != MPI_SUCCESS)
            failure = "cannot close " + QuotedPath(temporary) + ": " + MpiText(code);
        MPI_Type_free(&dealt);
        MPI_Type_free(&block);
        // Agreement waits until the file is closed and the types are freed, so no rank leaves
        // while others are still in a collective call.
        AgreeOrThrow(comm, failure);

        if (rank == 0) {
            struct stat status {};
            // The last block ends at Count, so a complete table has exactly that many bytes. This
            // is checked before the rename makes it visible.
            if (::fstat(fd, &status) != 0 || status.st_size != deal.Count)
                failure = "the temporary table " + QuotedPath(temporary) + " has " + std::to_string(status.st_size) +
                          " bytes instead of " + std::to_string(deal.Count);
            else if (::fsync(fd) != 0)
                failure = SystemText("cannot flush", temporary);
            else
                failure = PutInPlace(temporary, table, replace);
        }
        AgreeOrThrow(comm, failure);
    } catch (...) {
        removeTemporary();
        throw;
    }
    // Closing releases the lock, held from creation until after the rename.
    if (rank == 0) ::close(fd);
}

}  // namespace staircase
