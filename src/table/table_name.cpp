/*
 * Finds out what a path holds and decides whether a build may save there. LookAtTableName fills a
 * TableName, following a link only after noting that it is one. WhatIsThere words that result, and
 * CheckTableNameForBuild either returns or throws it inside a TableNameTaken. Nothing is held
 * open, so an answer describes only the moment of the look.
 */
#include "table/table_name.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "table/file_error.h"

namespace staircase {

namespace {

const char* TypeText(FileType type) {
    switch (type) {
        case FileType::Missing: return "a missing file";
        case FileType::RegularFile: return "a regular file";
        case FileType::Directory: return "a directory";
        case FileType::Fifo: return "a FIFO";
        case FileType::CharacterDevice: return "a character device";
        case FileType::BlockDevice: return "a block device";
        case FileType::Socket: return "a socket";
        case FileType::Unknown: return "not a regular file";
        case FileType::Unexaminable: return "a file that cannot be examined";
    }
    return "not a regular file";
}

// Sets the type and its text together, so that the two cannot disagree.
void SetType(FileType type, TableName& name) {
    name.Type = type;
    name.KindText = TypeText(type);
}

void Describe(mode_t mode, TableName& name) {
    // Kind is the coarse answer that decisions rest on; the finer type serves the texts. A FIFO is
    // Other here and Fifo below.
    name.Kind = S_ISREG(mode) ? NameKind::RegularFile : S_ISDIR(mode) ? NameKind::Directory : NameKind::Other;
    SetType(S_ISREG(mode)    ? FileType::RegularFile
            : S_ISDIR(mode)  ? FileType::Directory
            : S_ISFIFO(mode) ? FileType::Fifo
            : S_ISCHR(mode)  ? FileType::CharacterDevice
            : S_ISBLK(mode)  ? FileType::BlockDevice
            : S_ISSOCK(mode) ? FileType::Socket
                             : FileType::Unknown,
            name);
}

// A name that does not exist (ENOENT), or one that cannot be examined.
void Unseen(int error, TableName& name) {
    // Only ENOENT counts as a free name. Another error, such as EACCES, gives Other, so a build is
    // refused instead of taking the name for unused.
    name.Kind = error == ENOENT ? NameKind::Nothing : NameKind::Other;
    SetType(error == ENOENT ? FileType::Missing : FileType::Unexaminable, name);
}

}  // namespace

TableName LookAtTableName(const std::filesystem::path& path) {
    TableName name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        Unseen(errno, name);
        return name;
    }
    if (!S_ISLNK(status.st_mode)) {
        Describe(status.st_mode, name);
        return name;
    }
    name.IsLink = true;
    std::error_code error;
    // With an error code this does not throw: if the link cannot be read, LinkText is left empty.
    name.LinkText = std::filesystem::read_symlink(path, error).string();
    // stat follows a chain of links to its end, while LinkText holds only the first step. Kind and
    // Type therefore describe the final target.
    if (::stat(path.c_str(), &status) == 0)
        Describe(status.st_mode, name);
    else
        Unseen(errno, name);
    return name;
}

std::string WhatIsThere(const TableName& name) {
    if (name.IsLink) return "it is a link to " + name.KindText + " " + QuotedPath(name.LinkText);
    return "it is " + name.KindText;
}

// The text and both flags are worked out from `found` before the last initialiser moves it away.
TableNameTaken::TableNameTaken(std::filesystem::path path, TableName found)
    : std::runtime_error([&] {
          std::string text = "cannot build the table at " + QuotedPath(path) + ": ";
          if (found.Kind != NameKind::RegularFile) return text + WhatIsThere(found);
          text += "a table is already there";
          if (found.IsLink) text += " (a link to " + QuotedPath(found.LinkText) + ")";
          return text;
      }()),
      Replaceable(found.IsLink || found.Kind == NameKind::RegularFile),
      TableThere(found.Kind == NameKind::RegularFile),
      Path(std::move(path)),
      Found(std::move(found)) {}

void CheckTableNameForBuild(const std::filesystem::path& path, bool replace) {
    const TableName name = LookAtTableName(path);
    // A link passes this test even when it leads to a directory, because replacing it touches only
    // the link.
    if (!name.IsLink && (name.Kind == NameKind::Directory || name.Kind == NameKind::Other))
        throw TableNameTaken(path, name);
    // A link to a missing file also has Kind Nothing, so IsLink must be tested too; without
    // `replace` such a link is refused below.
    if (replace || (!name.IsLink && name.Kind == NameKind::Nothing)) return;
    throw TableNameTaken(path, name);
}

}  // namespace staircase
