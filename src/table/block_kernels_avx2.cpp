// The AVX2 kernels of the load. Only these functions are compiled for AVX2
// (by their target attribute), and they are only called after a run-time
// check of the processor.
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "table/block_kernels.h"

namespace staircase {

namespace {

// Four groups, one in each 64-bit lane, packed: the first ten bytes of each
// 128-bit half hold that half's two groups as the store keeps them.
__attribute__((target("avx2"))) __m256i PackFourGroups(__m256i values) {
    // Value pairs into ten bits (the even value times 32 plus the odd one),
    // those pairs into twenty bits, then the two twenty-bit halves of a group
    // into its forty bits at the bottom of the lane.
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi16(0x0120));
    const __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010400));
    const __m256i words = _mm256_or_si256(_mm256_slli_epi64(quads, 20), _mm256_srli_epi64(quads, 32));
    // Bytes 4, 3, 2, 1, 0 of each lane, most significant first.
    const __m256i order = _mm256_setr_epi8(4, 3, 2, 1, 0, 12, 11, 10, 9, 8, -1, -1, -1, -1, -1, -1,  //
                                           4, 3, 2, 1, 0, 12, 11, 10, 9, 8, -1, -1, -1, -1, -1, -1);
    return _mm256_shuffle_epi8(words, order);
}

}  // namespace

__attribute__((target("avx2"))) ByteRange ByteRangeAvx2(const uint8_t* bytes, size_t count) {
    __m256i least = _mm256_set1_epi8(-1);
    __m256i greatest = _mm256_setzero_si256();
    size_t k = 0;
    for (; k + 64 <= count; k += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + k + 32));
        least = _mm256_min_epu8(least, _mm256_min_epu8(a, b));
        greatest = _mm256_max_epu8(greatest, _mm256_max_epu8(a, b));
    }
    alignas(32) uint8_t lows[32];
    alignas(32) uint8_t highs[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lows), least);
    _mm256_store_si256(reinterpret_cast<__m256i*>(highs), greatest);
    ByteRange range;
    for (int32_t lane = 0; lane < 32; ++lane) {
        range.Least = std::min(range.Least, lows[lane]);
        range.Greatest = std::max(range.Greatest, highs[lane]);
    }
    for (; k < count; ++k) {
        range.Least = std::min(range.Least, bytes[k]);
        range.Greatest = std::max(range.Greatest, bytes[k]);
    }
    return range;
}

__attribute__((target("avx2"))) void PackGroupsAvx2(const uint8_t* bytes, int64_t groups, uint8_t* packed) {
    const __m256i low5 = _mm256_set1_epi8(31);
    int64_t group = 0;
    // Each 16-byte store writes six bytes past its ten, which the next store
    // overwrites; the loop stops while the last one still lands inside.
    for (; group + 10 <= groups; group += 8) {
        const auto* in = reinterpret_cast<const __m256i*>(bytes + 8 * group);
        const __m256i first = PackFourGroups(_mm256_and_si256(_mm256_loadu_si256(in), low5));
        const __m256i second = PackFourGroups(_mm256_and_si256(_mm256_loadu_si256(in + 1), low5));
        uint8_t* out = packed + 5 * group;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 10), _mm256_extracti128_si256(first, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 20), _mm256_castsi256_si128(second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 30), _mm256_extracti128_si256(second, 1));
    }
    // The last groups go through a scratch buffer, so nothing is written past
    // the end.
    for (; group < groups; group += 4) {
        const int64_t count = std::min<int64_t>(4, groups - group);
        alignas(32) uint8_t values[32] = {};
        std::memcpy(values, bytes + 8 * group, static_cast<size_t>(8 * count));
        const __m256i result =
            PackFourGroups(_mm256_and_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(values)), low5));
        alignas(32) uint8_t lanes[32];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), result);
        std::memmove(lanes + 10, lanes + 16, 10);
        std::memcpy(packed + 5 * group, lanes, static_cast<size_t>(5 * count));
    }
}

}  // namespace staircase
