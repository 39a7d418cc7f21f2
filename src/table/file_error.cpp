#include "table/file_error.h"

namespace staircase {

DataFileError::DataFileError(int errorNumber, const std::string& what)
    : std::system_error(errorNumber, std::generic_category(), what) {}

std::string QuotedPath(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

}  // namespace staircase
