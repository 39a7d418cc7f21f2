/*
 * Turns a failed file operation into an English sentence and into the exception that carries it.
 * The DataFileError constructor passes the sentence from DescribeFileOperation to
 * std::system_error, which adds the system's reason to what(), and keeps the separate parts as
 * fields.
 */
#include "table/file_error.h"

#include <utility>

namespace staircase {

// The path's characters go in unchanged, a quote among them too, so the result is for reading and
// not for parsing.
std::string QuotedPath(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::string DescribeFileOperation(FileOperation operation, const std::filesystem::path& path,
                                  const std::filesystem::path& target, uint64_t limitMegabytes) {
    const std::string file = QuotedPath(path);
    // There is no default label: an operation without a case here gets the general wording after
    // the switch. `target` is used for Rename alone and `limitMegabytes` for WriteBeyondLimit
    // alone.
    switch (operation) {
        case FileOperation::Open: return "cannot open " + file;
        case FileOperation::Examine: return "cannot examine " + file;
        case FileOperation::Read: return "cannot read " + file;
        case FileOperation::Close: return "cannot close " + file;
        case FileOperation::CreateTemporary: return "cannot create temporary data file " + file;
        case FileOperation::FindTemporaryName: return "cannot find a free temporary name for " + file;
        case FileOperation::Lock: return "cannot lock " + file;
        case FileOperation::Write: return "cannot write " + file;
        case FileOperation::WriteBeyondLimit:
            return "cannot write " + file + " beyond the limit for files of " + std::to_string(limitMegabytes) +
                   " MB (ulimit -f)";
        case FileOperation::ShortWrite: return "short write to " + file;
        case FileOperation::Flush: return "cannot flush " + file;
        case FileOperation::Rename: return "cannot rename " + file + " to " + QuotedPath(target);
        case FileOperation::OpenFolder: return "cannot open directory " + file;
        case FileOperation::FlushFolder: return "cannot flush directory " + file;
        case FileOperation::CreateLockFile: return "cannot create the build's lock file " + file;
        case FileOperation::ExamineFolder: return "cannot examine the folder " + file;
        case FileOperation::KeepAppearedFile:
            return "a file appeared at " + file + " while the table was built; it is kept and the new table is not saved";
    }
    return "cannot use " + file;
}

// The base class is initialised before the fields, so the text is built while `path` and `target`
// still hold their values; only then are they moved. The generic category means that `errorNumber`
// is read as an errno value.
DataFileError::DataFileError(int errorNumber, FileOperation operation, std::filesystem::path path,
                             std::filesystem::path target, uint64_t limitMegabytes)
    : std::system_error(errorNumber, std::generic_category(),
                        DescribeFileOperation(operation, path, target, limitMegabytes)),
      Operation(operation),
      Path(std::move(path)),
      Target(std::move(target)),
      LimitMegabytes(limitMegabytes) {}

}  // namespace staircase
