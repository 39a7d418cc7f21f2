// Outside input echoed inside a one-line message.
#pragma once

#include <string>
#include <string_view>

namespace staircase {

// Outside input as it may appear inside a one-line message: in double quotes,
// printable ASCII as it is, every other byte (control characters, escape
// sequences, quotes, non-ASCII) as \xNN, and cut short after 24 bytes with
// "..." so that no argument can flood or steer a terminal.
std::string QuoteInput(std::string_view text);

}  // namespace staircase
