// The AVX-512 successor finders: the build's fast path. They must give
// exactly the moves of the reference move generator
// (src/moves/move_generator.h) and, entry for entry, the list of the portable
// finder, whose ranking formula (successor_index.h) MoveIndexer below
// evaluates sixteen moves at a time. The processor features are switched on
// after the includes, for this file's own functions only: the inline
// functions of shared headers stay compiled for the baseline, so the linker
// can never take an AVX-512 copy of one for code that runs on any processor.
// Nothing here runs before the processor has been checked at run time.
#include <immintrin.h>

#include <array>

#include "search/chain_flood.h"
#include "search/successor_batch.h"
#include "search/successor_index.h"

#if defined(__clang__)
#pragma clang attribute push(                                                                              \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,avx512vpopcntdq,bmi,bmi2"))), \
    apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,avx512vpopcntdq,bmi,bmi2")
#endif

namespace staircase {

namespace {

using bitboard_detail::Shift;

// Appends the squares of `targets` as the ends of moves by `Distance` squares.
template <int32_t Distance>
inline int32_t Append(Board targets, __m512i squares, SuccessorBatch& batch, int32_t count) {
    const __m512i to = _mm512_maskz_compress_epi8(targets, squares);
    _mm512_storeu_si512(batch.To + count, to);
    _mm512_storeu_si512(batch.From + count, _mm512_sub_epi8(to, _mm512_set1_epi8(static_cast<char>(Distance))));
    return count + static_cast<int32_t>(__builtin_popcountll(targets));
}

template <int32_t Delta>
inline int32_t AppendDirection(Board board, Board empty, __m512i squares, SuccessorBatch& batch, int32_t count) {
    count = Append<2 * Delta>(Shift<Delta>(Shift<Delta>(board) & board) & empty, squares, batch, count);
    return Append<Delta>(Shift<Delta>(board) & empty, squares, batch, count);
}

// The numbers 0..63, one per byte: compressed by a set of squares, they list
// its squares. Kept as bytes, not as a vector constant, so that nothing runs
// AVX-512 code before the processor has been checked.
alignas(64) constexpr auto SquareNumbers = [] {
    std::array<uint8_t, 64> numbers{};
    for (int32_t square = 0; square < 64; ++square) numbers[square] = static_cast<uint8_t>(square);
    return numbers;
}();

// A byte permutation that turns the squares of the pieces in ascending
// order (bytes 0..9) into 32-bit lanes 1..10 holding them from the top down;
// index 63 picks a zero byte for everything else.
alignas(64) constexpr auto PiecesFromTheTop = [] {
    std::array<uint8_t, 64> order{};
    order.fill(63);
    for (int32_t j = 1; j <= PieceCount; ++j) order[4 * j] = static_cast<uint8_t>(PieceCount - j);
    return order;
}();

// Sixteen bytes of `bytes`, the part-th of its four quarters. The extract
// instruction takes only a constant; the optimiser unrolls the loops this is
// called in, and an unoptimised build takes the switch.
inline __m128i Quarter(__m512i bytes, int32_t part) {
    switch (part) {
        case 0: return _mm512_castsi512_si128(bytes);
        case 1: return _mm512_extracti32x4_epi32(bytes, 1);
        case 2: return _mm512_extracti32x4_epi32(bytes, 2);
        default: return _mm512_extracti32x4_epi32(bytes, 3);
    }
}

// The single steps and jumps, direction by direction, up the board first.
int32_t AppendSingleMoves(Board board, SuccessorBatch& batch) {
    const Board empty = ~board & AllSquares;
    const __m512i squares = _mm512_load_si512(SquareNumbers.data());
    int32_t count = 0;
    count = AppendDirection<+6>(board, empty, squares, batch, count);
    count = AppendDirection<+7>(board, empty, squares, batch, count);
    count = AppendDirection<+5>(board, empty, squares, batch, count);
    count = AppendDirection<+1>(board, empty, squares, batch, count);
    count = AppendDirection<-1>(board, empty, squares, batch, count);
    count = AppendDirection<-6>(board, empty, squares, batch, count);
    count = AppendDirection<-7>(board, empty, squares, batch, count);
    return AppendDirection<-5>(board, empty, squares, batch, count);
}

// Chains of two jumps or more, from the flood fill both finders share
// (chain_flood.h).
int32_t AppendChains(Board board, SuccessorBatch& batch, int32_t count) {
    const JumpMap jumps(board, ~board & AllSquares);
    Board landings[SquareCount];
    const Board chainers = FindChainLandings(board, jumps, landings);
    if (!chainers) return count;
    const __m512i squares = _mm512_load_si512(SquareNumbers.data());
    for (Board each = chainers; each; each &= each - 1) {
        const int32_t from = static_cast<int32_t>(__builtin_ctzll(each));
        _mm512_storeu_si512(batch.To + count, _mm512_maskz_compress_epi8(landings[from], squares));
        _mm512_storeu_si512(batch.From + count, _mm512_set1_epi8(static_cast<char>(from)));
        count += static_cast<int32_t>(__builtin_popcountll(landings[from]));
    }
    return count;
}

// The bits of `indices` (the lanes in `valid`) in a bitmap, each in bit 0 of
// its lane. The bitmap is read as 32-bit halves, each with one aligned load:
// the machine is little-endian, so bit i of the bitmap is bit i % 32 of half
// i / 32.
inline __m512i BitsAt(const uint64_t* bits, __m512i indices, __mmask16 valid) {
    const auto* halves = reinterpret_cast<const int32_t*>(bits);
    const __m512i gathered =
        _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, _mm512_srli_epi32(indices, 5), halves, 4);
    return _mm512_srlv_epi32(gathered, _mm512_and_si512(indices, _mm512_set1_epi32(31)));
}

// The indices of moves. A move from square a to square b changes the rank
// terms of the moving piece and of the pieces between a and b, whose rank
// (counted from the top) goes down by one on a move up the board and up by one
// on a move down. With above(s) the number of pieces on squares s and higher:
//   up:   index - W(a, ra) + W(b, rb) + UpBefore[ra] - UpBefore[rb],
//         ra = above(a), rb = above(b) + 1;
//   down: index - W(a, ra) + W(b, rb) + Down[rb] - Down[ra],
//         ra = above(a), rb = above(b).
class MoveIndexer {
public:
    MoveIndexer(Board board, int32_t index) : base_(_mm512_set1_epi32(index)) {
        const __m512i numbers = _mm512_load_si512(SquareNumbers.data());
        // above(s) for every square: a suffix sum of the board's bits.
        __m512i above = _mm512_maskz_set1_epi8(board, 1);
        for (int32_t k = 1; k < 64; k *= 2) {
            const __m512i later = _mm512_add_epi8(numbers, _mm512_set1_epi8(static_cast<char>(k)));
            above = _mm512_add_epi8(above, _mm512_maskz_permutexvar_epi8(~uint64_t{0} >> k, later, above));
        }
        aboveTable_ = above;

        // With the pieces counted from the top (s_j the j-th highest), the
        // terms W(s_j, j) and how they change when the piece's rank goes up
        // or down by one; the shifts are their running sums over j:
        //   UpBefore[r] = sum over j < r of W(s_j, j + 1) - W(s_j, j),
        //   Down[r] = sum over j <= r of W(s_j, j - 1) - W(s_j, j).
        const __m512i squares = _mm512_permutexvar_epi8(_mm512_load_si512(PiecesFromTheTop.data()),
                                                        _mm512_maskz_compress_epi8(board, numbers));
        const __m512i ranks = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        const __mmask16 pieces = 0x7FE;  // lanes 1..10
        const __m512i at = _mm512_add_epi32(_mm512_slli_epi32(squares, 4), ranks);
        const int32_t* weights = &successor_detail::Weights[0][0];
        const __m512i zero = _mm512_setzero_si512();
        const __m512i one = _mm512_set1_epi32(1);
        terms_ = _mm512_mask_i32gather_epi32(zero, pieces, at, weights, 4);
        const __m512i termsUp = _mm512_mask_i32gather_epi32(zero, pieces, _mm512_add_epi32(at, one), weights, 4);
        const __m512i termsDown = _mm512_mask_i32gather_epi32(zero, pieces, _mm512_sub_epi32(at, one), weights, 4);
        __m512i up = _mm512_sub_epi32(termsUp, terms_);
        __m512i down = _mm512_sub_epi32(termsDown, terms_);
        up = _mm512_add_epi32(up, _mm512_alignr_epi32(up, zero, 15));
        down = _mm512_add_epi32(down, _mm512_alignr_epi32(down, zero, 15));
        up = _mm512_add_epi32(up, _mm512_alignr_epi32(up, zero, 14));
        down = _mm512_add_epi32(down, _mm512_alignr_epi32(down, zero, 14));
        up = _mm512_add_epi32(up, _mm512_alignr_epi32(up, zero, 12));
        down = _mm512_add_epi32(down, _mm512_alignr_epi32(down, zero, 12));
        up = _mm512_add_epi32(up, _mm512_alignr_epi32(up, zero, 8));
        down = _mm512_add_epi32(down, _mm512_alignr_epi32(down, zero, 8));
        upBefore_ = _mm512_alignr_epi32(up, zero, 15);
        down_ = down;
    }

    // Calls `sixteen(first, indices, valid)` for the moves first..first+15 of
    // those in [begin, end), in order, until it returns true; true if it did.
    template <typename Sixteen>
    bool IndexUntil(const SuccessorBatch& batch, int32_t begin, int32_t end, Sixteen&& sixteen) const {
        const int32_t* weights = &successor_detail::Weights[0][0];
        for (int32_t first = begin; first < end; first += 64) {
            const __m512i from64 = _mm512_loadu_si512(batch.From + first);
            const __m512i to64 = _mm512_loadu_si512(batch.To + first);
            const __m512i ra64 = _mm512_permutexvar_epi8(from64, aboveTable_);
            const __mmask64 up64 = _mm512_cmpgt_epu8_mask(to64, from64);
            const __m512i toAbove = _mm512_permutexvar_epi8(to64, aboveTable_);
            const __m512i rb64 = _mm512_mask_add_epi8(toAbove, up64, toAbove, _mm512_set1_epi8(1));
            for (int32_t part = 0; part < 4 && first + 16 * part < end; ++part) {
                const int32_t rest = end - first - 16 * part;
                const __mmask16 valid = rest >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << rest) - 1);
                const __mmask16 up = static_cast<__mmask16>(up64 >> (16 * part));
                const __m512i to = _mm512_cvtepu8_epi32(Quarter(to64, part));
                const __m512i ra = _mm512_cvtepu8_epi32(Quarter(ra64, part));
                const __m512i rb = _mm512_cvtepu8_epi32(Quarter(rb64, part));
                // The leaving piece's term is its own, W(a, ra).
                const __m512i leaving = _mm512_permutexvar_epi32(ra, terms_);
                const __m512i arriving = _mm512_mask_i32gather_epi32(
                    _mm512_setzero_si512(), valid, _mm512_add_epi32(_mm512_slli_epi32(to, 4), rb), weights, 4);
                // Up: UpBefore[ra] - UpBefore[rb]; down: Down[rb] - Down[ra].
                const __m512i between = _mm512_mask_blend_epi32(
                    up, _mm512_sub_epi32(_mm512_permutexvar_epi32(rb, down_), _mm512_permutexvar_epi32(ra, down_)),
                    _mm512_sub_epi32(_mm512_permutexvar_epi32(ra, upBefore_),
                                     _mm512_permutexvar_epi32(rb, upBefore_)));
                const __m512i indices =
                    _mm512_add_epi32(_mm512_sub_epi32(base_, leaving), _mm512_add_epi32(arriving, between));
                if (sixteen(first + 16 * part, indices, valid)) return true;
            }
        }
        return false;
    }

private:
    __m512i base_;
    __m512i aboveTable_;
    __m512i terms_;     // lane j: W(s_j, j)
    __m512i upBefore_;  // lane r: UpBefore[r]
    __m512i down_;      // lane r: Down[r]
};

}  // namespace

void FindSuccessorsAvx512(Board board, int32_t index, SuccessorBatch& batch) {
    const int32_t count = AppendChains(board, batch, AppendSingleMoves(board, batch));
    batch.Count = count;
    MoveIndexer(board, index).IndexUntil(batch, 0, count, [&](int32_t first, __m512i indices, __mmask16) {
        _mm512_storeu_si512(batch.Indices + first, indices);
        return false;
    });
}

Board FindSuccessorInAvx512(Board board, int32_t index, const uint64_t* bits) {
    SuccessorBatch batch;
    // The single moves are listed before the indexer is set up, so that their
    // stores have reached the cache by the time they are read back: a load
    // that spans several stores still in flight waits for all of them.
    const int32_t singles = AppendSingleMoves(board, batch);
    const MoveIndexer indexer(board, index);
    Board successor = 0;
    // Tests sixteen indices at once against the bitmap.
    auto test = [&](int32_t first, __m512i indices, __mmask16 valid) {
        const __mmask16 hits = _mm512_mask_test_epi32_mask(valid, BitsAt(bits, indices, valid), _mm512_set1_epi32(1));
        if (!hits) return false;
        const int32_t k = first + __builtin_ctz(hits);
        successor = board ^ SquareBit(batch.From[k]) ^ SquareBit(batch.To[k]);
        return true;
    };
    // The chains are only worked out when no single move leads into the
    // bitmap.
    if (indexer.IndexUntil(batch, 0, singles, test)) return successor;
    const int32_t all = AppendChains(board, batch, singles);
    indexer.IndexUntil(batch, singles, all, test);
    return successor;
}

// Sixteen entries at a time: their bits looked up (BitsAt), and the positions
// of those with a clear bit compressed into the list.
int32_t SelectUnmarkedAvx512(const SuccessorBatch& batch, const uint64_t* bits, uint16_t* entries) {
    const __m512i lanes = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    int32_t count = 0;
    for (int32_t first = 0; first < batch.Count; first += 16) {
        const int32_t rest = batch.Count - first;
        const __mmask16 valid = rest >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << rest) - 1);
        const __m512i indices = _mm512_maskz_loadu_epi32(valid, batch.Indices + first);
        const __mmask16 clear = _mm512_mask_testn_epi32_mask(valid, BitsAt(bits, indices, valid), _mm512_set1_epi32(1));
        const __m512i positions = _mm512_add_epi32(lanes, _mm512_set1_epi32(first));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(entries + count),
                            _mm512_cvtepi32_epi16(_mm512_maskz_compress_epi32(clear, positions)));
        count += __builtin_popcount(clear);
    }
    return count;
}

}  // namespace staircase

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
