// Builds that are stopped or fail early, and the events they report first.
#include "search/build.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <new>
#include <vector>

#include "parallel/worker_team.h"
#include "recording_observer.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::ScratchFolder;

// A fresh empty directory per test.
class BuildDirectory : public ::testing::Test {
protected:
    bool DirectoryIsEmpty() const { return fs::is_empty(directory_); }

    const ScratchFolder folder_{"staircase-build"};
    const fs::path directory_ = folder_.Path();
};

TEST_F(BuildDirectory, StopInTheMiddleLeavesNoFile) {
    std::atomic<bool> stop{false};
    RecordingObserver observer;
    // The first progress report asks the build to stop, as a window would
    // when its user closes it.
    observer.OnProgress = [&] { stop.store(true); };
    BuildOptions options{directory_, 0, &stop};
    EXPECT_THROW(BuildDatabase(observer, options), BuildStopped);
    EXPECT_TRUE(DirectoryIsEmpty());

    // The passes start from 1 up, then comes the one report that stopped
    // the build, the last event: the first multiple of 131,072, the goal
    // counted, in the pass that reached it.
    const std::vector<BuildEvent>& events = observer.Events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, BuildEvent::PassStarted);
    EXPECT_EQ(events[0].layer, 1);
    int32_t reports = 0;
    int32_t layer = 0;
    for (const BuildEvent& event : events) {
        EXPECT_NE(event.kind, BuildEvent::Done);
        if (event.kind == BuildEvent::PassStarted) {
            EXPECT_EQ(event.layer, ++layer);
        } else if (event.kind == BuildEvent::LayerFinished) {
            EXPECT_EQ(event.layer, layer);
        }
        reports += event.kind == BuildEvent::Progress;
    }
    EXPECT_EQ(reports, 1);
    const BuildEvent& report = events.back();
    ASSERT_EQ(report.kind, BuildEvent::Progress);
    EXPECT_EQ(report.layer, layer);
    EXPECT_EQ(report.count, ProgressInterval);
    EXPECT_GE(report.elapsedSeconds, 0);
    EXPECT_EQ(CountPieces(report.position), PieceCount);
}

TEST_F(BuildDirectory, StopBeforeTheStartLeavesNoFile) {
    std::atomic<bool> stop{true};
    RecordingObserver observer;
    BuildOptions options{directory_, 1, &stop};
    EXPECT_THROW(BuildDatabase(observer, options), BuildStopped);
    EXPECT_TRUE(DirectoryIsEmpty());
}

TEST_F(BuildDirectory, AFailingReportEndsTheBuildAndLeavesNoFile) {
    RecordingObserver observer;
    observer.OnProgress = [] { throw std::runtime_error("window gone"); };
    BuildOptions options{directory_, 2, nullptr};
    EXPECT_THROW(BuildDatabase(observer, options), std::runtime_error);
    EXPECT_TRUE(DirectoryIsEmpty());
}

// A worker thread the system will not start, or a worker that throws: the
// build ends with that error and leaves nothing in the folder.
TEST_F(BuildDirectory, AWorkerThatFailsEndsTheBuildAndLeavesNoFile) {
    const std::vector<WorkerFaults> faults = {
        {[](int32_t t) {
             if (t == 1) throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
         },
         {}},
        {{}, [](int32_t t) {
             if (t == 1) throw std::bad_alloc();
         }},
    };
    for (const WorkerFaults& fault : faults) {
        const InjectedWorkerFaults injected(fault);
        RecordingObserver observer;
        BuildOptions options{directory_, 2, nullptr};
        if (fault.BeforeStart)
            EXPECT_THROW(BuildDatabase(observer, options), WorkerNotStarted);
        else
            EXPECT_THROW(BuildDatabase(observer, options), std::bad_alloc);
        EXPECT_TRUE(DirectoryIsEmpty());
    }
}

}  // namespace
}  // namespace staircase
