// The buffer RapidJSON's writer writes the answers of analyse and solve into:
// an output stream in RapidJSON's sense, kept from answer to answer. Its bytes
// are stored as char8_t, which, unlike char, cannot stand for the writer's
// own pointers: the compiler then keeps the write position in a register
// through the writer's loops instead of loading and storing it per character.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace staircase::cli {

class JsonLineBuffer {
public:
    using Ch = char;

    // What RapidJSON's writer calls (and PutReserve, PutUnsafe below).
    void Put(Ch c) {
        Reserve(1);
        PutUnsafe(c);
    }
    void PutUnsafe(Ch c) { *end_++ = static_cast<char8_t>(c); }
    void Flush() {}

    void Reserve(size_t count) {
        if (static_cast<size_t>(limit_ - end_) < count) Grow(count);
    }
    void Clear() { end_ = bytes_.data(); }
    std::string_view Text() const {
        return {reinterpret_cast<const char*>(bytes_.data()), static_cast<size_t>(end_ - bytes_.data())};
    }

private:
    void Grow(size_t count) {
        const size_t used = static_cast<size_t>(end_ - bytes_.data());
        bytes_.resize(std::max(2 * bytes_.size(), used + count + 4096));
        end_ = bytes_.data() + used;
        limit_ = bytes_.data() + bytes_.size();
    }

    std::vector<char8_t> bytes_;
    char8_t* end_ = nullptr;
    char8_t* limit_ = nullptr;
};

// Found by argument-dependent lookup from RapidJSON's writer, in place of its
// general forms, which would reserve nothing and check room per character.
inline void PutReserve(JsonLineBuffer& buffer, size_t count) { buffer.Reserve(count); }
inline void PutUnsafe(JsonLineBuffer& buffer, char c) { buffer.PutUnsafe(c); }

}  // namespace staircase::cli
