// What stands at the table's name, looked at without following a link, so
// that every command and the build give one answer for a link there: a link
// to a table is a table; a link to a missing file, or to anything but a
// regular file, is no table and is reported as what it is.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace staircase {

enum class NameKind { Nothing, RegularFile, Directory, Other };

struct TableName {
    NameKind Kind = NameKind::Nothing;  // what the name itself is, a link's target when IsLink
    std::string KindText = "a missing file";  // "a FIFO", "a directory", ...
    bool IsLink = false;
    std::string LinkText;               // where a link points, as written in it
};

// lstat, and for a link stat too. A name that cannot be examined (no
// permission on the folder) counts as Other.
TableName LookAtTableName(const std::filesystem::path& path);

// "it is a link to a missing file 'T'", "it is a directory", ...: what a name
// holds, for messages that say why it is no table.
std::string WhatIsThere(const TableName& name);

// Something at the table's name that a build does not write over.
class TableNameTaken : public std::runtime_error {
public:
    TableNameTaken(const std::string& text, bool replaceable) : std::runtime_error(text), Replaceable(replaceable) {}
    // Whether a build asked to replace what is there would do so (a table,
    // a link); a directory, a FIFO or a device never is.
    bool Replaceable;
};

// Before a build that will save at `path`: raises TableNameTaken for a
// directory or anything but a regular file or a link there, and, unless
// `replace`, for anything at all there. A replaced link is replaced itself,
// never the file it points to.
void CheckTableNameForBuild(const std::filesystem::path& path, bool replace);

}  // namespace staircase
