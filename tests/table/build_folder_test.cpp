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
#include "file_size_limit.h"
#include "lock_in_another_process.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::FileSizeLimit;
using staircase::testing::LockInAnotherProcess;
using staircase::testing::ScratchFolder;

// What the temporary files of a save start with; the tests below add eight characters to it to
// make a name that fits the pattern.
const std::string Temporary = std::string(DataFileName) + ".tmp-";

// GoogleTest makes a new fixture for each TEST_F, so no test sees the files of another, and the
// folder goes even when an assertion ends the test early.
class BuildFolder : public ::testing::Test {
protected:
    std::vector<std::string> Names() const { return folder_.Names(); }
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file when this returns. An existing file is cut to nothing first.
    void Touch(const std::string& name, const std::string& content = "x") const {
        std::ofstream(directory_ / name, std::ios::binary) << content;
    }

    ScratchFolder folder_{"staircase-folder"};
    // Must stay below folder_: members are initialised in the order they are declared, and this
    // one reads the finished path.
    const fs::path directory_ = folder_.Path();
};

TEST(TemporaryFileName, OnlyTheSavesOwnPatternCounts) {
    // The part after the prefix must be exactly eight characters long, so seven and nine both
    // fail. Capitals, a hyphen, another table's name and anything after the eight characters are
    // refused too.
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
    // Lives outside the try block, so it is still held while the second lock is attempted.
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
    // The constructor waits on a pipe until the child has reported, so the lock is already taken
    // when the build starts. The child also creates the lock file.
    LockInAnotherProcess other(directory_ / BuildLockFileName);
    ASSERT_TRUE(other.Held());
    // Counts the calls a search would make; a count of zero shows that the build gave up before
    // its first pass.
    struct CountingObserver : BuildObserver {
        int events = 0;
        void PassStarted(int32_t) override { ++events; }
        void Progress(const BuildProgress&) override { ++events; }
    } observer;
    EXPECT_THROW(BuildDatabase(observer, BuildOptions{directory_, 1, nullptr}), BuildAlreadyRunning);
    EXPECT_EQ(observer.events, 0);
    // The refused build must leave the other holder's lock file in place and add no file of its
    // own.
    EXPECT_EQ(Names(), std::vector<std::string>{BuildLockFileName});
}

// The lock file goes with the lock; one left by a killed build is taken over.
TEST_F(BuildFolder, LockFileIsRemovedWhenTheLockEnds) {
    { const BuildLock lock(directory_); }
    EXPECT_TRUE(Names().empty());
    // An empty lock file that no process holds is what a killed build leaves; its presence alone
    // must not count as a lock.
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
    // These two names fit the pattern in full, so it is their kind, a folder and a symbolic link,
    // that must keep them from being removed.
    fs::create_directory(directory_ / (Temporary + "folder01"));
    fs::create_symlink(directory_ / DataFileName, directory_ / (Temporary + "link0001"));
    LockInAnotherProcess save(directory_ / (Temporary + "held0001"));
    ASSERT_TRUE(save.Held());

    // Both files are rewritten in place, so the lock on held0001 still applies to the same file.
    // The sizes are far apart to show in the sum which files were counted.
    std::ofstream(directory_ / (Temporary + "stale002"), std::ios::binary) << std::string(20'000, 'x');
    std::ofstream(directory_ / (Temporary + "held0001"), std::ios::binary) << std::string(1'000'000, 'x');
    // Has to be measured before the BuildLock below, which removes the very files counted here.
    const uint64_t reclaimable = StaleTemporaryBytes(directory_);
    // stale001 holds 1 byte and stale002 20'000, so the sum is at least 20'000; reaching 1'000'000
    // would mean that the held file was counted as well. The gap leaves room for sizes rounded up
    // to disk blocks.
    EXPECT_GE(reclaimable, 20'000u);
    EXPECT_LT(reclaimable, 1'000'000u);
    EXPECT_EQ(SpaceOfFolder(directory_).ReclaimableBytes, reclaimable);

    const BuildLock lock(directory_);
    EXPECT_EQ(lock.RemovedTemporaries(), 2);
    // The lock is still alive here, so its own file belongs to the list.
    std::vector<std::string> kept = {DataFileName,          BuildLockFileName,     Temporary + "SHOUTING",
                                     Temporary + "folder01", Temporary + "held0001", Temporary + "link0001",
                                     "other.dat.tmp-abcd1234"};
    // Names() returns sorted names, so the expected list needs the same order to compare equal.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);
}

TEST(RoomForTable, EachReasonHasItsOwnMessage) {
    // One made-up state of a folder and the refusal expected for it. With a null message the last
    // two fields are not looked at.
    struct Case {
        FolderSpace space;
        const char* message;  // nullptr: room enough
        FolderProblem problem = FolderProblem::NoRoom;
        // The free room, or the file size limit, in whole megabytes rounded down; it stays 0 for
        // reasons that have nothing to do with size.
        uint64_t megabytes = 0;
    };
    // More than the 254'186'856 bytes of the table, so that a row using it can be refused only for
    // another reason.
    constexpr uint64_t Enough = 300'000'000;
    // The second and third rows are one byte apart, at the exact size of the table. The need is
    // rounded up and the free room down: 254'186'855 bytes free reads as 254 MB against 255 MB
    // needed, so the message never shows two equal numbers. Likewise 100'000'000 free plus
    // 154'186'856 reclaimable is just enough, and one byte less is not.
    const std::vector<Case> cases = {
        {{Enough, false, true}, nullptr},
        {{254'186'856, false, true}, nullptr},
        {{254'186'855, false, true}, "not enough room for the table in the folder '/data': it needs 255 MB, 254 MB are free",
         FolderProblem::NoRoom, 254},
        {{1'000'000, false, true}, "it needs 255 MB, 1 MB are free", FolderProblem::NoRoom, 1},
        {{0, false, true}, "0 MB are free", FolderProblem::NoRoom, 0},
        // The stale temporary files a build removes first count as free.
        {{100'000'000, false, true, Unlimited, Unlimited, 154'186'856}, nullptr},
        {{100'000'000, false, true, Unlimited, Unlimited, 154'186'855}, "254 MB are free", FolderProblem::NoRoom, 254},
        {{Enough, true, true}, "cannot write the table into the folder '/data': it is read-only",
         FolderProblem::ReadOnly},
        {{Enough, false, false}, "cannot write the table into the folder '/data': no permission to create files there",
         FolderProblem::NoPermission},
        {{Enough, false, true, 2}, nullptr},
        {{Enough, false, true, 1}, "its file system has no free inodes left", FolderProblem::NoInodes},
        {{Enough, false, true, 0}, "no free inodes", FolderProblem::NoInodes},
        {{Enough, false, true, Unlimited, 254'186'856}, nullptr},
        {{Enough, false, true, Unlimited, 102'400'000},
         "cannot write the table into the folder '/data': file too large: the limit for files is 102 MB, the table "
         "needs 255 MB (ulimit -f)",
         FolderProblem::FileSizeLimit, 102},
        // The first reason in the order of FolderProblem is the one told.
        {{0, true, false, 0, 0}, "it is read-only", FolderProblem::ReadOnly},
        {{0, false, false, 0, 0}, "no permission", FolderProblem::NoPermission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "room enough");
        try {
            CheckRoomForTable("/data", c.space);
            // Reached when nothing was thrown, which is right only for the rows without a message.
            EXPECT_EQ(c.message, nullptr) << "no error";
        } catch (const NoRoomForTable& refused) {
            // An ASSERT, since the search for c.message below must not run with a null pointer.
            ASSERT_NE(c.message, nullptr) << refused.what();
            EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
            EXPECT_EQ(refused.Problem, c.problem);
            EXPECT_EQ(refused.Folder, "/data");
            EXPECT_EQ(refused.NeededMegabytes, 255u);
            EXPECT_EQ(refused.AvailableMegabytes, c.megabytes);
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
    // The tmpfs covers the folder at the same path, so directory_ and Names() now refer to the
    // small file system.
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
    // Not even a lock file may remain after the refusal.
    EXPECT_TRUE(Names().empty());
}

// Real folders, each with one reason, refused before the lock is taken (the
// lock file cannot be made in most of them anyway) and before the search.
TEST_F(BuildFolder, EachReasonOfARealFolderFailsBeforeTheLock) {
    struct Case {
        const char* options;
        unsigned long flags;
        FolderProblem problem;
    };
    // Each mount has one fault: 300m is more than the table needs, so size cannot be the reason in
    // the last two. With nr_inodes=2 the root folder of the tmpfs uses one inode and one is left,
    // which is still too few.
    const std::vector<Case> cases = {
        {"size=1m", 0, FolderProblem::NoRoom},
        {"size=300m", MS_RDONLY, FolderProblem::ReadOnly},
        {"size=300m,nr_inodes=2", 0, FolderProblem::NoInodes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // A new folder for each case; its destructor detaches the mount before the next case
        // starts.
        ScratchFolder folder("staircase-folder-reason");
        if (!folder.MountTmpfs(c.options, c.flags)) GTEST_SKIP() << "no tmpfs can be mounted here";
        BuildObserver observer;
        try {
            BuildDatabase(observer, BuildOptions{folder.Path(), 1, nullptr});
            ADD_FAILURE() << "no error";
        } catch (const NoRoomForTable& refused) {
            EXPECT_EQ(refused.Problem, c.problem) << refused.what();
        }
        EXPECT_TRUE(folder.Names().empty());
    }
}

// A folder whose lock another build holds, but without room: the room is
// told, since it is looked at first.
TEST_F(BuildFolder, RoomIsCheckedBeforeTheLock) {
    // Mounted before the lock is taken; the other way round, the tmpfs would hide the lock file
    // from the build.
    if (!folder_.MountTmpfs("size=1m")) GTEST_SKIP() << "no tmpfs can be mounted here";
    LockInAnotherProcess other(directory_ / BuildLockFileName);
    ASSERT_TRUE(other.Held());
    BuildObserver observer;
    // Both reasons to refuse are present, so the type of the exception tells which check ran
    // first.
    EXPECT_THROW(BuildDatabase(observer, BuildOptions{directory_, 1, nullptr}), NoRoomForTable);
}

TEST_F(BuildFolder, FileSizeLimitFailsBeforeTheSearch) {
    // Holds for the whole process until the end of the test. 100'000'000 bytes is less than the
    // table needs and reads as 100 MB below.
    const FileSizeLimit limit(100'000'000);
    ASSERT_TRUE(limit.Set());
    BuildObserver observer;
    try {
        BuildDatabase(observer, BuildOptions{directory_, 1, nullptr});
        ADD_FAILURE() << "no error";
    } catch (const NoRoomForTable& refused) {
        EXPECT_EQ(refused.Problem, FolderProblem::FileSizeLimit) << refused.what();
        EXPECT_EQ(refused.AvailableMegabytes, 100u);
    }
    EXPECT_TRUE(Names().empty());
}

TEST_F(BuildFolder, ReadOnlyFolderFailsBeforeTheSearch) {
    if (!folder_.MountTmpfs("size=300m", MS_RDONLY)) GTEST_SKIP() << "no tmpfs can be mounted here";
    BuildObserver observer;
    // Accepts any exception; the direct call to CheckRoomForTable below pins down the reason.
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
    // A stopped save is reported by the return value, not by an exception.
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
    // Ends at the first round in which the save was stopped; five rounds without one fail the test
    // at the last check.
    for (int round = 0; round < 5 && stopped == 0; ++round) {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        // Polls the folder and raises stop as soon as a temporary file shows, which is the sign
        // that the save has begun to write. It uses this round's flags by reference, so it must be
        // joined before they go.
        std::thread watcher([&] {
            while (!done) {
                for (const std::string& name : Names())
                    if (IsTemporaryFileName(name)) stop = true;
                if (stop) return;
                std::this_thread::yield();
            }
        });
        const bool saved = SaveDatabase(buffer, DataFilePath(directory_), {&stop});
        // Set before the join, or a watcher that never saw a temporary file would loop forever.
        done = true;
        watcher.join();
        if (saved) {
            EXPECT_EQ(Names(), std::vector<std::string>{DataFileName});
            EXPECT_EQ(fs::file_size(DataFilePath(directory_)), static_cast<uintmax_t>(PositionCount));
            // The next round has to start from an empty folder again.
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
        // No stop flag, and false for replacing a file that is already there.
        SaveDatabase(buffer, DataFilePath(directory_), {nullptr, false});
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& failure) {
        EXPECT_EQ(failure.code().value(), EEXIST) << failure.what();
        EXPECT_NE(std::string(failure.what()).find("a file appeared at '" + DataFilePath(directory_).string()),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(Names(), std::vector<std::string>{DataFileName});
    // The text written above is 26 characters long, so this size shows that the file was not
    // replaced by a table.
    EXPECT_EQ(fs::file_size(DataFilePath(directory_)), 26u);
}

}  // namespace
}  // namespace staircase
