// The errors of file operations on the table's folder, and how their texts
// show a path.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace staircase {

// A path as the error texts show it: in single quotes.
std::string QuotedPath(const std::filesystem::path& path);

// A failed file operation; code() carries the system's error code and what()
// names the operation and the file.
class DataFileError : public std::system_error {
public:
    DataFileError(int errorNumber, const std::string& what);
};

}  // namespace staircase
