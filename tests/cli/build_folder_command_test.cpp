// The build subcommand and its data folder, run as a separate process: a
// second build into a folder says at once that one is running there, a
// folder without room fails before the search, and every stop signal, one
// during the save included, ends the build with status 1 and nothing left.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "database/build_lock.h"
#include "database/data_file.h"
#include "run_cli.h"

namespace staircase::cli {
namespace {

namespace fs = std::filesystem;
using staircase::testing::CliResult;
using staircase::testing::RunCli;

class BuildFolderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "staircase-cli-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        data_ = scratch_ / "data";
        fs::create_directory(data_);
    }
    void TearDown() override {
        if (mounted_) ::umount2(data_.c_str(), MNT_DETACH);
        fs::remove_all(scratch_);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data_)) names.push_back(entry.path().filename().string());
        return names;
    }
    bool HasTemporary() const {
        for (const std::string& name : Names())
            if (IsTemporaryFileName(name)) return true;
        return false;
    }

    // Starts a build into the data folder with its output going to files.
    pid_t StartBuild() const {
        const pid_t child = ::fork();
        if (child == 0) {
            const int out = ::open((scratch_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open((scratch_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
        out << std::ifstream(scratch_ / "out").rdbuf();
        err << std::ifstream(scratch_ / "err").rdbuf();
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

    fs::path scratch_;
    fs::path data_;
    bool mounted_ = false;
};

TEST_F(BuildFolderCommand, SecondBuildIntoTheFolderFailsAtOnce) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Another build's lock, held by another process.
        const int fd = ::open((data_ / BuildLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 'n';
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');

    const CliResult result = RunCli(STAIRCASE_CLI, {"build", "--data", data_.string()});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("a build is already running in '" + data_.string() + "'"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(Names(), std::vector<std::string>{BuildLockFileName});
}

TEST_F(BuildFolderCommand, FolderWithoutRoomFailsBeforeTheSearch) {
    if (::mount("tmpfs", data_.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    mounted_ = true;
    const CliResult result = RunCli(STAIRCASE_CLI, {"build", "--data", data_.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("not enough room for the table"), std::string::npos) << result.err;
    EXPECT_TRUE(Names().empty());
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

}  // namespace
}  // namespace staircase::cli
