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

// The kind of file in more detail, for the texts.
enum class FileType {
    Missing, RegularFile, Directory, Fifo, CharacterDevice, BlockDevice, Socket, Unknown, Unexaminable
};

struct TableName {
    NameKind Kind = NameKind::Nothing;  // what the name itself is, a link's target when IsLink
    FileType Type = FileType::Missing;
    std::string KindText = "a missing file";  // "a FIFO", "a directory", ...: Type in English
    bool IsLink = false;
    std::string LinkText;               // where a link points, as written in it
};

// lstat, and for a link stat too. A name that cannot be examined (no
// permission on the folder) counts as Other.
TableName LookAtTableName(const std::filesystem::path& path);

// "it is a link to a missing file 'T'", "it is a directory", ...: what a name
// holds, for messages that say why it is no table.
std::string WhatIsThere(const TableName& name);

// Something at the table's name that a build does not write over; what()
// says what in English ("cannot build the table at 'P': it is a directory").
class TableNameTaken : public std::runtime_error {
public:
    TableNameTaken(std::filesystem::path path, TableName found);
    // Whether a build asked to replace what is there would do so (a table,
    // a link); a directory, a FIFO or a device never is.
    bool Replaceable;
    // A table (or a link to one) is there.
    bool TableThere;
    std::filesystem::path Path;
    TableName Found;
};

// Before a build that will save at `path`: raises TableNameTaken for a
// directory or anything but a regular file or a link there, and, unless
// `replace`, for anything at all there. A replaced link is replaced itself,
// never the file it points to.
void CheckTableNameForBuild(const std::filesystem::path& path, bool replace);

}  // namespace staircase
