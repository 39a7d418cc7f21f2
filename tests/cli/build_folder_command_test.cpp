// The build subcommand and its data folder, run as a separate process: a
// second build into a folder says at once that one is running there, a
// folder without room fails before the search, every stop signal, one
// during the save included, ends the build with status 1 and nothing left,
// and so does a worker thread that cannot be started.
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "table/build_lock.h"
#include "table/data_file.h"
#include "model/position_index.h"
#include "lock_in_another_process.h"
#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;

// The build's data folder, and a folder beside it for its output.
class BuildFolderCommand : public ::testing::Test {
protected:
    std::vector<std::string> Names() const { return dataFolder_.Names(); }
    bool HasTemporary() const {
        for (const std::string& name : Names())
            if (IsTemporaryFileName(name)) return true;
        return false;
    }

    // Starts a build into the data folder with its output going to files.
    pid_t StartBuild() const {
        const pid_t child = ::fork();
        if (child == 0) {
            const int out = ::open((output_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((output_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            const std::string data = data_.string();
            ::execl(STAIRCASE_CLI, STAIRCASE_CLI, "build", "--data", data.c_str(), "--threads", "2",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return child;
    }
    CliResult Finish(pid_t child) const {
        int status = 0;
        ::waitpid(child, &status, 0);
        CliResult result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ostringstream out, err;
        out << std::ifstream(output_ / "out").rdbuf();
        err << std::ifstream(output_ / "err").rdbuf();
        result.out = out.str();
        result.err = err.str();
        return result;
    }
    // Waits up to a minute for `ready`; false when it never came.
    template <class Ready>
    static bool WaitFor(Ready&& ready) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    ScratchFolder dataFolder_{"staircase-cli-data"};
    const ScratchFolder outputFolder_{"staircase-cli-output"};
    const fs::path data_ = dataFolder_.Path();
    const fs::path output_ = outputFolder_.Path();
};

TEST_F(BuildFolderCommand, SecondBuildIntoTheFolderFailsAtOnce) {
    const LockInAnotherProcess otherBuild(data_ / BuildLockFileName);
    ASSERT_TRUE(otherBuild.Held());
    const CliResult result = RunCli(STAIRCASE_CLI, {"build", "--data", data_.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("a build is already running in '" + data_.string() + "'"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(Names(), std::vector<std::string>{BuildLockFileName});
}

// Each reason a folder cannot take the table is its own message, before
// the lock and the search: real small, read-only and inode-less file systems
// where the system lets the test mount them, and a file size limit.
TEST_F(BuildFolderCommand, EachFolderReasonIsItsOwnMessage) {
    struct Case {
        const char* tmpfs;  // mount options, or nullptr for the scratch folder itself
        unsigned long flags;
        const char* fileSizeLimit;  // ulimit -f, or nullptr
        std::string message;
    };
    const std::vector<Case> cases = {
        {"size=1m", 0, nullptr, "not enough room for the table in the folder 'DIR': it needs 255 MB, 1 MB are free"},
        {"size=300m", MS_RDONLY, nullptr, "cannot write the table into the folder 'DIR': it is read-only"},
        {"size=300m,nr_inodes=2", 0, nullptr,
         "cannot write the table into the folder 'DIR': its file system has no free inodes left"},
        {nullptr, 0, "100000",
         "cannot write the table into the folder 'DIR': file too large: the limit for files is 102 MB, the table "
         "needs 255 MB (ulimit -f)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScratchFolder folder("staircase-cli-reason");
        if (c.tmpfs && !folder.MountTmpfs(c.tmpfs, c.flags)) {
            std::cout << "no tmpfs can be mounted here: " << c.tmpfs << " not tried\n";
            continue;
        }
        const std::string directory = folder.Path().string();
        const std::string script = std::string("ulimit -f ") + (c.fileSizeLimit ? c.fileSizeLimit : "unlimited") +
                                   " && exec \"$0\" \"$@\"";
        // bash counts ulimit -f in kilobytes (dash in blocks of 512 bytes).
        const CliResult result = RunCli("/bin/bash", {"-c", script, STAIRCASE_CLI, "build", "--data", directory});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        std::string message = c.message;
        message.replace(message.find("DIR"), 3, directory);
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        EXPECT_TRUE(folder.Names().empty());
    }
}

// The signal comes once the build holds its folder, that is once its
// handlers are in place.
TEST_F(BuildFolderCommand, StopSignalsEndTheBuildWithStatusOneAndNothingLeft) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t build = StartBuild();
        const bool started = WaitFor([&] { return fs::exists(data_ / BuildLockFileName); });
        ::kill(build, signal);
        const CliResult result = Finish(build);
        ASSERT_TRUE(started);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("stopped"), std::string::npos) << result.err;
        EXPECT_TRUE(Names().empty());
    }
}

// A build killed outright (SIGKILL) during the search cannot remove its lock
// file: it leaves that empty file and nothing else, and the next build's
// lock takes the file over and removes it when it ends.
TEST_F(BuildFolderCommand, KilledBuildLeavesOnlyWhatTheNextBuildRemoves) {
    const pid_t build = StartBuild();
    const bool started = WaitFor([&] { return fs::exists(data_ / BuildLockFileName); });
    ::kill(build, SIGKILL);
    Finish(build);
    ASSERT_TRUE(started);
    EXPECT_EQ(Names(), std::vector<std::string>{BuildLockFileName});
    EXPECT_EQ(fs::file_size(data_ / BuildLockFileName), 0u);
    { const BuildLock next(data_); }
    EXPECT_TRUE(Names().empty());
}

// A stop during the save is honoured: the temporary file goes and no table is
// left. Should the save be over before the signal arrives, the round is
// tried again.
TEST_F(BuildFolderCommand, StopDuringTheSaveLeavesNothingSlow) {
    int stopped = 0;
    for (int round = 0; round < 3 && stopped == 0; ++round) {
        const pid_t build = StartBuild();
        const bool saving = WaitFor([&] { return HasTemporary() || fs::exists(DataFilePath(data_)); });
        ::kill(build, SIGTERM);
        const CliResult result = Finish(build);
        ASSERT_TRUE(saving);
        if (result.status == 0) {
            fs::remove(DataFilePath(data_));
            continue;
        }
        ++stopped;
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("stopped"), std::string::npos) << result.err;
        EXPECT_TRUE(Names().empty());
    }
    EXPECT_EQ(stopped, 1);
}

// A stack limit this large makes every new thread ask for that much stack,
// which the system refuses: a real way to make thread creation fail. A
// system that overcommits memory without limit starts the threads all the
// same; the test is then skipped.
TEST_F(BuildFolderCommand, WorkerThreadThatCannotStartIsOneMessageAndStatusOne) {
    const std::string script = "ulimit -s 2000000000 && exec \"$0\" \"$@\"";
    // verify starts its workers at once on a table of the right size (here
    // a sparse file of zeros); build does in its first pass.
    std::ofstream(DataFilePath(data_)).close();
    fs::resize_file(DataFilePath(data_), PositionCount);
    const CliResult verify =
        RunCli("/bin/sh", {"-c", script, STAIRCASE_CLI, "verify", "--data", data_.string(), "--sample", "1"});
    if (verify.err.find("cannot start") == std::string::npos) GTEST_SKIP() << "threads start here: " << verify.err;
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.out, "");
    EXPECT_EQ(verify.err, "staircase-cli: verify: cannot start a worker thread: Resource temporarily unavailable\n");

    fs::remove(DataFilePath(data_));
    const CliResult build =
        RunCli("/bin/sh", {"-c", script, STAIRCASE_CLI, "build", "--data", data_.string(), "--threads", "2"});
    EXPECT_EQ(build.status, 1);
    EXPECT_EQ(build.out, "");
    EXPECT_EQ(build.err, "staircase-cli: build: cannot start a worker thread: Resource temporarily unavailable\n");
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace staircase::testing
