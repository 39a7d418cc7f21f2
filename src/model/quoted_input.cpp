/*
 * Echoes outside text byte by byte, so a multi-byte character becomes one escape for each of its
 * bytes and may be cut midway.
 */
#include "model/quoted_input.h"

#include <cstdio>

namespace staircase {

std::string QuoteInput(std::string_view token) {
    constexpr std::size_t shownBytes = 24;
    std::string shown = "\"";
    for (std::size_t i = 0; i < token.size() && i < shownBytes; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            // Four characters, such as \x0a for a newline, and the terminating null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    if (token.size() > shownBytes) shown += "...";
    return shown + "\"";
}

}  // namespace staircase
