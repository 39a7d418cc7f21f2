// A team's failures come back to the caller as exceptions, never as
// std::terminate: a thread the system will not start, a worker that throws,
// a poll that throws. The other workers are told to give up and are waited
// for.
#include "parallel/worker_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace staircase {
namespace {

constexpr int32_t TeamSize = 4;

TEST(WorkerTeam, EveryWorkerRunsOnceWithItsNumber) {
    WorkerTeam team(TeamSize);
    std::vector<std::atomic<int>> runs(TeamSize);
    std::atomic<int> polls{0};
    team.Run([&](int32_t t) {
        ++runs[t];
        // Long enough for the calling thread to poll.
        std::this_thread::sleep_for(3 * WorkerTeam::PollInterval);
    }, [&] { ++polls; });
    for (const auto& count : runs) EXPECT_EQ(count, 1);
    EXPECT_GT(polls, 0);
    EXPECT_FALSE(team.Failing());
    EXPECT_EQ(WorkerTeam(0).Size(), WorkerCount(0));
    EXPECT_GE(WorkerCount(0), 1);
}

// Each fault, on worker 0 or a later one: the one error is raised, the
// workers that did start all end (they wait for Failing()), and the team
// can run again afterwards.
TEST(WorkerTeam, FailuresComeBackAsErrors) {
    enum class Where { Start, Worker, Poll };
    struct Case {
        Where where;
        int32_t worker;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Where::Start, 0, "cannot start a worker thread: Resource temporarily unavailable"},
        {Where::Start, 2, "cannot start a worker thread: Resource temporarily unavailable"},
        {Where::Worker, 0, "worker failed"},
        {Where::Worker, 3, "worker failed"},
        {Where::Poll, 0, "poll failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " at " + std::to_string(c.worker));
        WorkerFaults faults;
        if (c.where == Where::Start)
            faults.BeforeStart = [&](int32_t t) {
                if (t == c.worker) throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
            };
        if (c.where == Where::Worker)
            faults.InWorker = [&](int32_t t) {
                if (t == c.worker) throw std::runtime_error("worker failed");
            };
        WorkerTeam team(TeamSize);
        std::atomic<int> ended{0};
        std::atomic<int> started{0};
        {
            const InjectedWorkerFaults injected(faults);
            try {
                team.Run(
                    [&](int32_t) {
                        ++started;
                        while (!team.Failing()) std::this_thread::yield();
                        ++ended;
                    },
                    [&] {
                        if (c.where == Where::Poll) throw std::runtime_error("poll failed");
                    });
                ADD_FAILURE() << "no error";
            } catch (const std::exception& error) {
                EXPECT_EQ(error.what(), c.expected);
                EXPECT_EQ(c.where == Where::Start, dynamic_cast<const WorkerNotStarted*>(&error) != nullptr);
            }
        }
        EXPECT_EQ(ended, started);
        if (c.where == Where::Start) {
            EXPECT_EQ(started, c.worker);
        }
        EXPECT_TRUE(team.Failing());

        std::atomic<int> runs{0};
        team.Run([&](int32_t) { ++runs; });
        EXPECT_EQ(runs, TeamSize);
        EXPECT_FALSE(team.Failing());
    }
}

}  // namespace
}  // namespace staircase
