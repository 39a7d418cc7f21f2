// The manual page staircase-cli(6) in roff, written from the command table
// that also makes the tool's help, so that the two always agree.
#pragma once

#include <string>
#include <string_view>

namespace staircase::cli {

std::string ManualPage();

// Text made safe for roff: backslashes and hyphens escaped, a leading dot or
// quote protected, non-ASCII characters as \[uXXXX]. Line breaks are kept.
std::string RoffText(std::string_view text);

}  // namespace staircase::cli
