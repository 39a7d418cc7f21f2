/*
 * Writes and reads the small text manifest of a build, and names the files that belong to it. The
 * text is a heading line, then one line per field with its key first; CheckpointText and
 * ParseCheckpoint have to agree on that form. WriteManifest replaces the old manifest by renaming
 * a finished temporary file over it, and ReadManifest passes the whole file to the parser. Bad
 * content raises BadCheckpoint, a failed file operation DataFileError.
 */
#include "mpi/checkpoint.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

#include "table/file_error.h"

namespace staircase {

namespace {

// Compared as a whole line, so a heading that differs even in its final number is refused.
constexpr std::string_view Heading = "staircase cluster checkpoint 1";

// Takes errno before building the exception can change it, so call it directly after the operation
// that failed.
[[noreturn]] void Fail(FileOperation operation, const std::filesystem::path& path,
                       const std::filesystem::path& target = {}) {
    const int error = errno;
    throw DataFileError(error, operation, path, target);
}

int64_t NumberOf(std::string_view word, std::string_view key) {
    int64_t value = 0;
    // from_chars stops at the first character that does not fit, so `end` must reach the end of
    // the word: "12x" is refused, as are an overflowing number and, by the last test, "-1".
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0)
        throw BadCheckpoint("the checkpoint's " + std::string(key) + " is not a number: " + std::string(word));
    return value;
}

}  // namespace

std::string CheckpointText(const Checkpoint& checkpoint) {
    std::ostringstream text;
    text << Heading << '\n'
         << "variant " << checkpoint.Variant << '\n'
         << "positions " << checkpoint.Positions << '\n'
         << "ranks " << checkpoint.Ranks << '\n'
         << "block " << checkpoint.Block << '\n'
         << "layers";
    for (const int64_t count : checkpoint.LayerCounts) text << ' ' << count;
    text << '\n';
    return text.str();
}

Checkpoint ParseCheckpoint(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    if (!std::getline(lines, line) || line != Heading) throw BadCheckpoint("this is not a checkpoint's manifest");
    Checkpoint checkpoint;
    // One flag per key: the lines may come in any order, and a missing one is noticed after the
    // loop.
    bool seen[5] = {};
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string value;
        // The value is read inside the condition, so a key without one falls through to the last
        // branch and is refused, as an empty line is.
        if (key == "variant" && words >> checkpoint.Variant) {
            seen[0] = true;
        } else if (key == "positions" && words >> value) {
            checkpoint.Positions = NumberOf(value, key);
            seen[1] = true;
        } else if (key == "ranks" && words >> value) {
            const int64_t ranks = NumberOf(value, key);
            // Checked before the cast to 32 bits, which would turn 4294967297 into 1.
            if (ranks < 1 || ranks > 1'000'000) throw BadCheckpoint("the checkpoint's ranks are out of range");
            checkpoint.Ranks = static_cast<int32_t>(ranks);
            seen[2] = true;
        } else if (key == "block" && words >> value) {
            checkpoint.Block = NumberOf(value, key);
            seen[3] = true;
        } else if (key == "layers") {
            while (words >> value) checkpoint.LayerCounts.push_back(NumberOf(value, key));
            seen[4] = true;
        } else {
            throw BadCheckpoint("the checkpoint has a line it does not know: " + line.substr(0, 80));
        }
    }
    for (const bool present : seen)
        if (!present) throw BadCheckpoint("the checkpoint's manifest is incomplete");
    // A "layers" line without counts passes the loop and is caught here. The search hands the pass
    // number on as a uint8_t, and 255 is the largest that fits.
    if (checkpoint.LayerCounts.empty() || checkpoint.LayerCounts.size() > 255)
        throw BadCheckpoint("the checkpoint holds no finished pass");
    return checkpoint;
}

std::filesystem::path ManifestPath(const std::filesystem::path& dataDir, const std::string& tableName) {
    return dataDir / (tableName + ".checkpoint");
}

std::filesystem::path PartPath(const std::filesystem::path& dataDir, const std::string& tableName, int32_t rank,
                               int32_t ranks) {
    // The number of ranks is part of the name, so files of different deals stay apart: rank 0 of 4
    // ends in ".part-0-of-4".
    return dataDir / (tableName + ".part-" + std::to_string(rank) + "-of-" + std::to_string(ranks));
}

void WriteManifest(const std::filesystem::path& path, const Checkpoint& checkpoint) {
    std::filesystem::path temporary = path;
    temporary += ".new";
    const std::string text = CheckpointText(checkpoint);
    // O_TRUNC clears a temporary file left by an interrupted write; O_NOFOLLOW makes the open fail
    // if the name is a symbolic link.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Fail(FileOperation::Open, temporary);
    const ssize_t written = ::write(fd, text.data(), text.size());
    // The data is flushed before the rename, so that the final name does not come to stand for
    // content that has not reached the disk.
    if (written != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
        // A short write sets no errno, so it is reported as a full disk.
        if (written >= 0 && written != static_cast<ssize_t>(text.size())) errno = ENOSPC;
        // Saved here because close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw DataFileError(error, FileOperation::Write, temporary);
    }
    if (::close(fd) != 0) Fail(FileOperation::Close, temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail(FileOperation::Rename, temporary, path);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Flushing the folder makes the rename itself last through a crash. A failure here is ignored,
    // as the new manifest is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<Checkpoint> ReadManifest(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and fails at the
    // open instead of passing for no checkpoint.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail(FileOperation::Open, path);
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) Fail(FileOperation::Read, path);
    const std::string content = text.str();
    // The limit is 65,536 bytes; 255 counts of up to 19 digits with their spaces take about 5,100.
    if (content.size() > 1 << 16) throw BadCheckpoint("the checkpoint's manifest is far too long");
    return ParseCheckpoint(content);
}

}  // namespace staircase
