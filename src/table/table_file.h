// The data file opened for reading: the one way the load and verify get at a
// table's bytes, so that both refuse the same things with the same errors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "table/table_name.h"

namespace staircase {

// Something other than a regular file or a directory (a FIFO, a device, a
// socket, a link to a missing file) has the data file's name. It is refused
// before a byte is read: a FIFO without a writer would block the reader
// forever.
// what() says so in English ("cannot read 'P': it is a FIFO, not a regular
// file"); the fields give the same as data.
class NotARegularDataFile : public std::runtime_error {
public:
    NotARegularDataFile(std::filesystem::path path, TableName found);

    std::filesystem::path Path;
    TableName Found;
};

// A regular file open for reading. The open itself never blocks (it asks for
// O_NONBLOCK, which a FIFO or a device honours), and the descriptor is kept
// only once fstat on it has shown a regular file, so nothing can be swapped
// in between the look and the read.
class TableFile {
public:
    // Opens the file at `path`; nullopt when nothing has that name (a link
    // to a missing file is NotARegularDataFile). Raises
    // DataFileError when the file cannot be opened or examined (EISDIR for a
    // directory) and NotARegularDataFile for any other kind of file.
    static std::optional<TableFile> Open(const std::filesystem::path& path);

    TableFile(TableFile&& other) noexcept;
    TableFile& operator=(TableFile&& other) noexcept;
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    ~TableFile();

    const std::filesystem::path& Path() const { return path_; }
    // The size fstat gave when the file was opened.
    int64_t Size() const { return size_; }
    // Reads from `offset` on until `size` bytes are in or the file ends;
    // returns the bytes read (0 at the end). Raises DataFileError. The
    // file's position does not move, so several threads can read at once.
    size_t ReadAt(uint8_t* buffer, size_t size, int64_t offset) const;
    // Tells the system the file is read once from start to end.
    void AdviseSequential() const;

    int Descriptor() const { return fd_; }

private:
    TableFile(int fd, int64_t size, std::filesystem::path path);

    int fd_;
    int64_t size_;
    std::filesystem::path path_;
};

// Faults put into the opening and reading of table files, for tests: Open is
// asked before a file is opened and fails the open with the error number it
// returns (0: none); Read is asked before each read with its offset and size
// and returns how many of the bytes to read at most (fewer: a short read, as
// at the end of a file) or throws as a failing read does.
struct TableFileFaults {
    std::function<int(const std::filesystem::path& path)> Open;
    std::function<size_t(int64_t offset, size_t size)> Read;
};

// Puts `faults` in force for the object's life (tests only; not to be made
// while a file is being read).
class InjectedTableFileFaults {
public:
    explicit InjectedTableFileFaults(TableFileFaults faults);
    ~InjectedTableFileFaults();
    InjectedTableFileFaults(const InjectedTableFileFaults&) = delete;
    InjectedTableFileFaults& operator=(const InjectedTableFileFaults&) = delete;

private:
    TableFileFaults faults_;
    const TableFileFaults* previous_;
};

}  // namespace staircase
