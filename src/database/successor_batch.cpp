#include "database/successor_batch.h"

#include "database/successor_index.h"

namespace staircase {

#if defined(STAIRCASE_VECTOR_SUCCESSORS)
void FindSuccessorsAvx512(Board board, int32_t index, SuccessorBatch& batch);
#endif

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

SuccessorFinder VectorSuccessorFinder() {
#if defined(STAIRCASE_VECTOR_SUCCESSORS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vpopcntdq") &&
        __builtin_cpu_supports("bmi2"))
        return &FindSuccessorsAvx512;
#endif
    return nullptr;
}

SuccessorFinder BestSuccessorFinder() {
    static const SuccessorFinder best = [] {
        const SuccessorFinder vector = VectorSuccessorFinder();
        return vector ? vector : &FindSuccessorsPortable;
    }();
    return best;
}

}  // namespace staircase
