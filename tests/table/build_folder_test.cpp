// The data folder as a build finds it: one build at a time (the lock), the
// temporary files of killed builds removed, room for the table checked
// before the search; and the save that honours a stop and, when asked, keeps
// a table that appeared meanwhile.
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "search/build.h"
#include "table/build_lock.h"
#include "table/data_file.h"
#include "table/folder_room.h"
#include "lock_in_another_process.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::LockInAnotherProcess;
using staircase::testing::ScratchFolder;

const std::string Temporary = std::string(DataFileName) + ".tmp-";

class BuildFolder : public ::testing::Test {
protected:
    std::vector<std::string> Names() const { return folder_.Names(); }
    void Touch(const std::string& name, const std::string& content = "x") const {
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }

    ScratchFolder folder_{"staircase-folder"};
    const fs::path directory_ = folder_.Path();
};

TEST(TemporaryFileName, OnlyTheSavesOwnPatternCounts) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {Temporary + "abcd1234", true},
        {Temporary + "00000000", true},
        {Temporary + "abcd123", false},
        {Temporary + "abcd12345", false},
        {Temporary + "ABCD1234", false},
        {Temporary + "abcd-234", false},
        {std::string(DataFileName), false},
        {"other.dat.tmp-abcd1234", false},
        {std::string(DataFileName) + ".tmp-abcd1234.old", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(IsTemporaryFileName(name), expected) << name;
}

TEST_F(BuildFolder, SecondLockInTheFolderFailsAtOnce) {
    const BuildLock first(directory_);
    try {
        const BuildLock second(directory_);
        ADD_FAILURE() << "two locks on one folder";
    } catch (const BuildAlreadyRunning& running) {
        const std::string message = running.what();
        EXPECT_NE(message.find("already running"), std::string::npos) << message;
        EXPECT_NE(message.find(directory_.string()), std::string::npos) << message;
    }
}

TEST_F(BuildFolder, LockHeldByAnotherProcessStopsTheBuildBeforeAnyWork) {
    LockInAnotherProcess other(directory_ / BuildLockFileName);
    ASSERT_TRUE(other.Held());
    struct CountingObserver : BuildObserver {
        int events = 0;
        void PassStarted(int32_t) override { ++events; }
        void Progress(const BuildProgress&) override { ++events; }
    } observer;
    EXPECT_THROW(BuildDatabase(observer, BuildOptions{directory_, 1, nullptr}), BuildAlreadyRunning);
    EXPECT_EQ(observer.events, 0);
    EXPECT_EQ(Names(), std::vector<std::string>{BuildLockFileName});
}

// The lock file goes with the lock; one left by a killed build is taken over.
TEST_F(BuildFolder, LockFileIsRemovedWhenTheLockEnds) {
    { const BuildLock lock(directory_); }
    EXPECT_TRUE(Names().empty());
    Touch(BuildLockFileName, "");
    {
        const BuildLock lock(directory_);
        EXPECT_EQ(Names(), std::vector<std::string>{BuildLockFileName});
    }
    EXPECT_TRUE(Names().empty());
}

// Temporaries nobody holds go; one that a live save holds, and everything
// that only looks similar, stays.
TEST_F(BuildFolder, StaleTemporariesAreRemovedWhenTheLockIsTaken) {
    Touch(Temporary + "stale001");
    Touch(Temporary + "stale002");
    Touch(Temporary + "held0001");
    Touch(Temporary + "SHOUTING");
    Touch("other.dat.tmp-abcd1234");
    Touch(DataFileName);
    fs::create_directory(directory_ / (Temporary + "folder01"));
    fs::create_symlink(directory_ / DataFileName, directory_ / (Temporary + "link0001"));
    LockInAnotherProcess save(directory_ / (Temporary + "held0001"));
    ASSERT_TRUE(save.Held());

    const BuildLock lock(directory_);
    EXPECT_EQ(lock.RemovedTemporaries(), 2);
    std::vector<std::string> kept = {DataFileName,          BuildLockFileName,     Temporary + "SHOUTING",
                                     Temporary + "folder01", Temporary + "held0001", Temporary + "link0001",
                                     "other.dat.tmp-abcd1234"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);
}

TEST(RoomForTable, ReadOnlyUnwritableOrTooSmallFoldersAreRefused) {
    struct Case {
        FolderSpace space;
        const char* message;  // nullptr: room enough
    };
    const std::vector<Case> cases = {
        {{300'000'000, false, true}, nullptr},
        {{254'186'856, false, true}, nullptr},
        {{254'186'855, false, true}, "not enough room for the table in the folder '/data': it needs 255 MB, 254 MB are free"},
        {{1'000'000, false, true}, "it needs 255 MB, 1 MB are free"},
        {{0, false, true}, "0 MB are free"},
        {{300'000'000, true, true}, "cannot write the table into the folder '/data': it is read-only"},
        {{300'000'000, false, false}, "no permission to create files there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space.AvailableBytes);
        try {
            CheckRoomForTable("/data", c.space);
            EXPECT_EQ(c.message, nullptr) << "no error";
        } catch (const NoRoomForTable& refused) {
            ASSERT_NE(c.message, nullptr) << refused.what();
            EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
        }
    }
}

TEST_F(BuildFolder, SpaceOfAnOrdinaryFolder) {
    const FolderSpace space = SpaceOfFolder(directory_);
    EXPECT_FALSE(space.ReadOnly);
    EXPECT_TRUE(space.Writable);
    EXPECT_GT(space.AvailableBytes, 0u);
    EXPECT_THROW(SpaceOfFolder(directory_ / "missing"), DataFileError);
}

// A real small file system: the build says so before it searches.
TEST_F(BuildFolder, TinyFolderFailsBeforeTheSearch) {
    if (!folder_.MountTmpfs("size=1m")) GTEST_SKIP() << "no tmpfs can be mounted here";
    struct CountingObserver : BuildObserver {
        int events = 0;
        void PassStarted(int32_t) override { ++events; }
    } observer;
    try {
        BuildDatabase(observer, BuildOptions{directory_, 1, nullptr});
        ADD_FAILURE() << "no error";
    } catch (const NoRoomForTable& refused) {
        EXPECT_NE(std::string(refused.what()).find("not enough room"), std::string::npos) << refused.what();
    }
    EXPECT_EQ(observer.events, 0);
    EXPECT_TRUE(Names().empty());
}

TEST_F(BuildFolder, ReadOnlyFolderFailsBeforeTheSearch) {
    if (!folder_.MountTmpfs("size=300m", MS_RDONLY)) GTEST_SKIP() << "no tmpfs can be mounted here";
    BuildObserver observer;
    EXPECT_THROW(BuildDatabase(observer, BuildOptions{directory_, 1, nullptr}), std::exception);
    try {
        CheckRoomForTable(directory_);
        ADD_FAILURE() << "no error";
    } catch (const NoRoomForTable& refused) {
        EXPECT_NE(std::string(refused.what()).find("read-only"), std::string::npos) << refused.what();
    }
}

TEST_F(BuildFolder, SaveStoppedBeforeItStartsLeavesNothing) {
    TBuf buffer;
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(SaveDatabase(buffer, DataFilePath(directory_), {&stop}));
    EXPECT_TRUE(Names().empty());
}

// A stop that comes while the file is being written: the save gives up and
// removes its temporary file. Should a save be done before the stop is seen
// (a very fast disk), the round is tried again; it must then have left a
// whole table.
TEST_F(BuildFolder, SaveStoppedWhileWritingLeavesNothing) {
    TBuf buffer;
    int stopped = 0;
    for (int round = 0; round < 5 && stopped == 0; ++round) {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            while (!done) {
                for (const std::string& name : Names())
                    if (IsTemporaryFileName(name)) stop = true;
                if (stop) return;
                std::this_thread::yield();
            }
        });
        const bool saved = SaveDatabase(buffer, DataFilePath(directory_), {&stop});
        done = true;
        watcher.join();
        if (saved) {
            EXPECT_EQ(Names(), std::vector<std::string>{DataFileName});
            EXPECT_EQ(fs::file_size(DataFilePath(directory_)), static_cast<uintmax_t>(PositionCount));
            fs::remove(DataFilePath(directory_));
            continue;
        }
        ++stopped;
        EXPECT_TRUE(Names().empty());
    }
    EXPECT_EQ(stopped, 1);
}

TEST_F(BuildFolder, SaveWithoutReplaceKeepsATableThatAppeared) {
    Touch(DataFileName, "a table put here meanwhile");
    TBuf buffer;
    try {
        SaveDatabase(buffer, DataFilePath(directory_), {nullptr, false});
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& failure) {
        EXPECT_EQ(failure.code().value(), EEXIST) << failure.what();
        EXPECT_NE(std::string(failure.what()).find("a file appeared at '" + DataFilePath(directory_).string()),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(Names(), std::vector<std::string>{DataFileName});
    EXPECT_EQ(fs::file_size(DataFilePath(directory_)), 26u);
}

}  // namespace
}  // namespace staircase
