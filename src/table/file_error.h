// The errors of file operations on the table's folder, and how their texts
// show a path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace staircase {

// A path as the error texts show it: in single quotes.
std::string QuotedPath(const std::filesystem::path& path);

// The file operation that failed, so that each front end can word it.
enum class FileOperation {
    Open,               // "cannot open P"
    Examine,            // "cannot examine P"
    Read,               // "cannot read P"
    Close,              // "cannot close P"
    CreateTemporary,    // "cannot create temporary data file P"
    FindTemporaryName,  // "cannot find a free temporary name for P"
    Lock,               // "cannot lock P"
    Write,              // "cannot write P"
    WriteBeyondLimit,   // "cannot write P beyond the limit for files of N MB (ulimit -f)"
    ShortWrite,         // "short write to P"
    Flush,              // "cannot flush P"
    Rename,             // "cannot rename P to T"
    OpenFolder,         // "cannot open directory P"
    FlushFolder,        // "cannot flush directory P"
    CreateLockFile,     // "cannot create the build's lock file P"
    ExamineFolder,      // "cannot examine the folder P"
    KeepAppearedFile,   // a file appeared at P during a build; it is kept, the new table not saved
};

// The operation on its files in English, without the system's reason: the
// wording of the command-line tool.
std::string DescribeFileOperation(FileOperation operation, const std::filesystem::path& path,
                                  const std::filesystem::path& target = {}, uint64_t limitMegabytes = 0);

// A failed file operation; code() carries the system's error code, the
// fields what failed on which file, and what() says both in English.
class DataFileError : public std::system_error {
public:
    DataFileError(int errorNumber, FileOperation operation, std::filesystem::path path,
                  std::filesystem::path target = {}, uint64_t limitMegabytes = 0);

    FileOperation Operation;
    std::filesystem::path Path;
    std::filesystem::path Target;  // the new name, for Rename
    uint64_t LimitMegabytes;       // the file size limit, for WriteBeyondLimit
};

}  // namespace staircase
