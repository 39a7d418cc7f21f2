// Reading UTF-8 one character at a time, for texts that echo outside input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace staircase {

// The length of the UTF-8 sequence of one character at `at` (its code point
// in `point`), or 0 when the bytes there are no such sequence: a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, or a
// code point above U+10FFFF.
inline size_t Utf8Sequence(std::string_view text, size_t at, uint32_t& point) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, point = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, point = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, point = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xc0u) != 0x80u) return 0;
        point = point << 6 | (byte(at + k) & 0x3fu);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return 0;
    return length;
}

}  // namespace staircase
