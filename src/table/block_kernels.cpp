#include "table/block_kernels.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace staircase {

#if defined(STAIRCASE_VECTOR_LOAD)
ByteRange ByteRangeAvx2(const uint8_t* bytes, size_t count);
void PackGroupsAvx2(const uint8_t* bytes, int64_t groups, uint8_t* packed);
#endif

namespace {

// A plain loop that the compiler turns into vector code of the baseline
// instruction set.
ByteRange ByteRangePortable(const uint8_t* bytes, size_t count) {
    uint8_t least = 255;
    uint8_t greatest = 0;
    for (size_t k = 0; k < count; ++k) {
        least = std::min(least, bytes[k]);
        greatest = std::max(greatest, bytes[k]);
    }
    return {least, greatest};
}

// Two groups at once in the compiler's generic vector type, which it turns
// into vector code of whatever instruction set the target has.
using WordPair = uint64_t __attribute__((vector_size(16)));

// The eight values of a group, read as one little-endian word (value k in
// byte k), joined pairwise in three steps: five-bit pairs into ten bits,
// those into twenty, and the two halves into the group's forty bits. For a
// plain word or a WordPair alike.
template <class Word>
Word PackedWords(Word values) {
    constexpr uint64_t Bytes = 0x00FF00FF00FF00FFull;
    constexpr uint64_t Halves = 0x0000FFFF0000FFFFull;
    values &= 0x1F1F1F1F1F1F1F1Full;
    const Word pairs = (values & Bytes) << 5 | (values >> 8 & Bytes);
    const Word quads = (pairs & Halves) << 10 | (pairs >> 16 & Halves);
    return (quads & 0xFFFFFFFFull) << 20 | quads >> 32;
}

// Stores eight bytes in big-endian order.
void PutBigEndian(uint8_t* out, uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(out, &word, 8);
}

// One group: its five bytes, the first most significant.
void PackOneGroup(const uint8_t* bytes, uint8_t* packed) {
    uint64_t values = 0;
    std::memcpy(&values, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) values = __builtin_bswap64(values);
    const uint64_t word = PackedWords(values);
    for (int32_t k = 0; k < 5; ++k) packed[k] = static_cast<uint8_t>(word >> (32 - 8 * k));
}

// Eight groups at a time: their forty-bit words, two per WordPair, and then
// the 320 bits they make written as five big-endian words.
void PackGroupsPortable(const uint8_t* bytes, int64_t groups, uint8_t* packed) {
    int64_t group = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; group + 8 <= groups; group += 8) {
            WordPair w[4];
            std::memcpy(w, bytes + 8 * group, sizeof w);
            for (WordPair& pair : w) pair = PackedWords(pair);
            uint8_t* out = packed + 5 * group;
            PutBigEndian(out, w[0][0] << 24 | w[0][1] >> 16);
            PutBigEndian(out + 8, w[0][1] << 48 | w[1][0] << 8 | w[1][1] >> 32);
            PutBigEndian(out + 16, w[1][1] << 32 | w[2][0] >> 8);
            PutBigEndian(out + 24, w[2][0] << 56 | w[2][1] << 16 | w[3][0] >> 24);
            PutBigEndian(out + 32, w[3][0] << 40 | w[3][1]);
        }
    }
    for (; group < groups; ++group) PackOneGroup(bytes + 8 * group, packed + 5 * group);
}

}  // namespace

BlockKernels PortableBlockKernels() { return {&ByteRangePortable, &PackGroupsPortable}; }

BlockKernels VectorBlockKernels() {
#if defined(STAIRCASE_VECTOR_LOAD)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return {&ByteRangeAvx2, &PackGroupsAvx2};
#endif
    return {};
}

BlockKernels BestBlockKernels() {
    static const BlockKernels best = [] {
        const char* forced = std::getenv("STAIRCASE_LOAD");
        if (forced && std::string_view(forced) == "portable") return PortableBlockKernels();
        const BlockKernels vector = VectorBlockKernels();
        return vector.Pack ? vector : PortableBlockKernels();
    }();
    return best;
}

}  // namespace staircase
