#include "analysis/table_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "table/distance_store.h"
#include "model/position_index.h"
#include "parallel/worker_team.h"

namespace staircase {
namespace {

TableCheckOptions Sample(int64_t count) {
    TableCheckOptions options;
    options.Sample = count;
    return options;
}

TEST(CheckTable, WrongSizeStopsTheCheck) {
    const uint8_t bytes[10] = {};
    const TableCheck check = CheckTable(bytes, sizeof bytes, Sample(10));
    EXPECT_FALSE(check.SizeRight());
    EXPECT_FALSE(check.Sound());
    EXPECT_EQ(check.PositionsChecked, 0);
}

// The limit is the load's (the greatest distance, 16): a table the load
// refuses is never sound, a 17 as much as a 99.
TEST(CheckTable, BytesAboveTheGreatestDistanceAreCountedWithTheFirst) {
    TBuf table;
    std::memset(table.Data(), 7, PositionCount);
    table[GoalIndex] = 0;
    table[1000] = 17;
    table[1001] = 16;
    table[253'873'520] = 31;
    table[PositionCount - 1] = NotReached;
    const TableCheck check = CheckTable(table.Data(), PositionCount, Sample(1000));
    EXPECT_EQ(check.BadBytes, 3);
    EXPECT_EQ(check.FirstBadOffset, 1000);
    EXPECT_EQ(check.FirstBadValue, 17);
    EXPECT_EQ(check.Zeros, 1);
    EXPECT_FALSE(check.Sound());
}

TEST(CheckTable, OnlyTheGoalMayBeZero) {
    TBuf table;  // all zero
    const TableCheck zeros = CheckTable(table.Data(), PositionCount, Sample(1000));
    EXPECT_EQ(zeros.Zeros, PositionCount);
    EXPECT_TRUE(zeros.GoalIsZero);
    EXPECT_EQ(zeros.Problems.size(), ProblemsKept);
    EXPECT_FALSE(zeros.Sound());

    std::memset(table.Data(), 1, PositionCount);
    const TableCheck goalNotZero = CheckTable(table.Data(), PositionCount, Sample(1000));
    EXPECT_EQ(goalNotZero.Zeros, 0);
    EXPECT_FALSE(goalNotZero.GoalIsZero);
    EXPECT_FALSE(goalNotZero.Sound());
}

// The goal at 0 and its successors at 1 are right, but every other position
// at 1 has no move to 0.
TEST(CheckTable, MovesMustLeadExactlyOneCloser) {
    TBuf table;
    std::memset(table.Data(), 1, PositionCount);
    table[GoalIndex] = 0;

    const TableCheck check = CheckTable(table.Data(), PositionCount, Sample(2000));
    EXPECT_TRUE(check.SizeRight());
    EXPECT_EQ(check.BadBytes, 0);
    EXPECT_EQ(check.Zeros, 1);
    EXPECT_EQ(check.PositionsChecked, 2000);
    EXPECT_GT(check.MoveProblems, 1900);
    EXPECT_FALSE(check.Sound());
    ASSERT_FALSE(check.Problems.empty());
    EXPECT_NE(check.Problems[0].find("no successor has distance 0"), std::string::npos) << check.Problems[0];
}

// The sample behind a table found equal to the build's distances checks
// the rules too, on every ReferenceEvery-th position and its mirror image,
// and counts only those.
TEST(CheckReferenceSample, FindsBrokenMovesAmongItsPositions) {
    TBuf table;
    std::memset(table.Data(), 1, PositionCount);
    table[GoalIndex] = 0;
    const TableCheck check = CheckReferenceSample(table.Data(), {});
    EXPECT_EQ(check.PositionsChecked, (PositionCount + ReferenceEvery - 1) / ReferenceEvery);
    EXPECT_GT(check.MoveProblems, check.PositionsChecked - 100);
    EXPECT_FALSE(check.Sound());
    ASSERT_FALSE(check.Problems.empty());
    EXPECT_NE(check.Problems[0].find("no successor has distance 0"), std::string::npos) << check.Problems[0];

    const std::atomic<bool> stop{true};
    TableCheckOptions stopped;
    stopped.Stop = &stop;
    EXPECT_TRUE(CheckReferenceSample(table.Data(), stopped).Stopped);
}

// A worker that cannot be started or that throws ends the check with that
// error, not with std::terminate.
TEST(CheckTable, AFailingWorkerEndsTheCheckWithItsError) {
    TBuf table;
    std::memset(table.Data(), 1, PositionCount);
    table[GoalIndex] = 0;
    TableCheckOptions options = Sample(100'000);
    options.Threads = 2;
    {
        const InjectedWorkerFaults injected({[](int32_t t) {
                                                 if (t == 1)
                                                     throw std::system_error(EAGAIN, std::generic_category());
                                             },
                                             {}});
        EXPECT_THROW(CheckTable(table.Data(), PositionCount, options), WorkerNotStarted);
    }
    {
        const InjectedWorkerFaults injected({{}, [](int32_t) { throw std::runtime_error("worker failed"); }});
        EXPECT_THROW(CheckTable(table.Data(), PositionCount, options), std::runtime_error);
    }
}

}  // namespace
}  // namespace staircase
