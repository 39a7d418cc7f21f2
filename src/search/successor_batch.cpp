// The portable successor finders (the rules and the ranking formula are in
// successor_index.h, beside them) and the choice between them and the
// AVX-512 ones. Both sets must give the distinct successors of the reference
// move generator, and the same list as each other, entry for entry.
#include "search/successor_batch.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "search/successor_index.h"

namespace staircase {

#if defined(STAIRCASE_VECTOR_SUCCESSORS)
void FindSuccessorsAvx512(Board board, int32_t index, SuccessorBatch& batch);
Board FindSuccessorInAvx512(Board board, int32_t index, const uint64_t* bits);
int32_t SelectUnmarkedAvx512(const SuccessorBatch& batch, const uint64_t* bits, uint16_t* entries);

int32_t FindUnmarkedSuccessorsAvx512(Board board, int32_t index, const uint64_t* bits, SuccessorBatch& batch,
                                     uint16_t* entries) {
    FindSuccessorsAvx512(board, index, batch);
    return SelectUnmarkedAvx512(batch, bits, entries);
}
#endif

namespace {

void FindSuccessorsPortable(Board board, int32_t index, SuccessorBatch& batch) {
    int32_t count = 0;
    VisitSuccessorIndicesUntil(board, index, [&](int32_t successor, int32_t from, int32_t to) {
        batch.Indices[count] = successor;
        batch.From[count] = static_cast<uint8_t>(from);
        batch.To[count] = static_cast<uint8_t>(to);
        ++count;
        return false;
    });
    batch.Count = count;
}

Board FindSuccessorInPortable(Board board, int32_t index, const uint64_t* bits) {
    Board found = 0;
    VisitSuccessorIndicesUntil(board, index, [&](int32_t successor, int32_t from, int32_t to) {
        if (!(bits[successor >> 6] >> (successor & 63) & 1)) return false;
        found = board ^ SquareBit(from) ^ SquareBit(to);
        return true;
    });
    return found;
}

// The bits are tested as the list is made, without branching on them (they
// follow no pattern): every entry is written, and the count moves on past
// those whose bit is clear.
int32_t FindUnmarkedSuccessorsPortable(Board board, int32_t index, const uint64_t* bits, SuccessorBatch& batch,
                                       uint16_t* entries) {
    int32_t count = 0;
    int32_t unmarked = 0;
    VisitSuccessorIndicesUntil(board, index, [&](int32_t successor, int32_t from, int32_t to) {
        batch.Indices[count] = successor;
        batch.From[count] = static_cast<uint8_t>(from);
        batch.To[count] = static_cast<uint8_t>(to);
        // std::atomic_ref of a const object only arrives with C++26.
        const uint64_t word = std::atomic_ref<uint64_t>(const_cast<uint64_t&>(bits[successor >> 6]))
                                  .load(std::memory_order_relaxed);
        entries[unmarked] = static_cast<uint16_t>(count);
        unmarked += !(word >> (successor & 63) & 1);
        ++count;
        return false;
    });
    batch.Count = count;
    return unmarked;
}

}  // namespace

SuccessorFinders PortableSuccessorFinders() {
    return {&FindSuccessorsPortable, &FindSuccessorInPortable, &FindUnmarkedSuccessorsPortable};
}

SuccessorFinders VectorSuccessorFinders() {
#if defined(STAIRCASE_VECTOR_SUCCESSORS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vpopcntdq") &&
        __builtin_cpu_supports("bmi2"))
        return {&FindSuccessorsAvx512, &FindSuccessorInAvx512, &FindUnmarkedSuccessorsAvx512};
#endif
    return {};
}

SuccessorFinders BestSuccessorFinders() {
    static const SuccessorFinders best = [] {
        // For benchmarks: the real build as on a processor without AVX-512.
        const char* forced = std::getenv("STAIRCASE_SUCCESSORS");
        if (forced && std::string_view(forced) == "portable") return PortableSuccessorFinders();
        const SuccessorFinders vector = VectorSuccessorFinders();
        return vector.All ? vector : PortableSuccessorFinders();
    }();
    return best;
}

}  // namespace staircase
