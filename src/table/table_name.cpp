#include "table/table_name.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "table/file_error.h"

namespace staircase {

namespace {

void Describe(mode_t mode, TableName& name) {
    name.Kind = S_ISREG(mode) ? NameKind::RegularFile : S_ISDIR(mode) ? NameKind::Directory : NameKind::Other;
    name.KindText = S_ISREG(mode)    ? "a regular file"
                    : S_ISDIR(mode)  ? "a directory"
                    : S_ISFIFO(mode) ? "a FIFO"
                    : S_ISCHR(mode)  ? "a character device"
                    : S_ISBLK(mode)  ? "a block device"
                    : S_ISSOCK(mode) ? "a socket"
                                     : "not a regular file";
}

// A name that does not exist (ENOENT), or one that cannot be examined.
void Unseen(int error, TableName& name) {
    name.Kind = error == ENOENT ? NameKind::Nothing : NameKind::Other;
    name.KindText = error == ENOENT ? "a missing file" : "a file that cannot be examined";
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
    name.LinkText = std::filesystem::read_symlink(path, error).string();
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

void CheckTableNameForBuild(const std::filesystem::path& path, bool replace) {
    const TableName name = LookAtTableName(path);
    const std::string where = "cannot build the table at " + QuotedPath(path) + ": ";
    if (!name.IsLink && (name.Kind == NameKind::Directory || name.Kind == NameKind::Other))
        throw TableNameTaken(where + WhatIsThere(name), false);
    if (replace || (!name.IsLink && name.Kind == NameKind::Nothing)) return;
    if (name.Kind == NameKind::RegularFile)
        throw TableNameTaken(where + "a table is already there" +
                                 (name.IsLink ? " (a link to " + QuotedPath(name.LinkText) + ")" : ""),
                             true);
    throw TableNameTaken(where + WhatIsThere(name), true);
}

}  // namespace staircase
