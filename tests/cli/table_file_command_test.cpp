// The commands meet something other than a table at the table's name: a
// FIFO is refused at once with one line naming it, instead of waiting
// forever for a writer that never comes; links and directories get one
// answer from every command.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "run_cli.h"
#include "scratch_folder.h"

namespace staircase::testing {
namespace {

namespace fs = std::filesystem;

const std::string Position = "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6";

// Should the tool block on the FIFO after all, the FIFO's other end is opened
// after a while, which frees it, so that the test fails instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(fs::path fifo)
        : thread_([this, fifo] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; })) return;
              fired_ = true;
              const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
              lock.unlock();
              std::this_thread::sleep_for(std::chrono::milliseconds(200));
              if (writer >= 0) ::close(writer);
          }) {}
    ~FifoWatchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    bool Fired() {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
    std::thread thread_;
};

TEST(TableFileCommands, FifoInPlaceOfTheTableIsRefusedAtOnce) {
    const ScratchFolder folder("staircase-fifo");
    const fs::path directory = folder.Path();
    const fs::path fifo = directory / "ГальмаДиагональ.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    const std::vector<std::vector<std::string>> commands = {
        {"analyse", Position, "--data", directory.string()},
        {"solve", Position, "--data", directory.string()},
        {"verify", "--data", directory.string()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        FifoWatchdog watchdog(fifo);
        const CliResult result = RunCli(STAIRCASE_CLI, args);
        EXPECT_FALSE(watchdog.Fired()) << "the tool waited on the FIFO";
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("a FIFO, not a regular file"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(fifo.string()), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

// A link at the table's name gets one answer from every command: a link to
// a missing file or to a FIFO is no table and is named as what it is
// (status 1); build refuses it without --force. A directory there is
// refused by build even with --force, before any search.
TEST(TableFileCommands, LinksAndDirectoriesAtTheTableNameGetOneAnswer) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& directory)> make;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"dangling link", [](const fs::path& d) { fs::create_symlink("gone.dat", d / "ГальмаДиагональ.dat"); },
         "it is a link to a missing file 'gone.dat'"},
        {"link to a FIFO",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe").c_str(), 0644);
             fs::create_symlink("pipe", d / "ГальмаДиагональ.dat");
         },
         "it is a link to a FIFO 'pipe'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder("staircase-link");
        const std::string directory = folder.Path().string();
        c.make(folder.Path());
        const std::vector<std::vector<std::string>> commands = {
            {"analyse", Position, "--data", directory}, {"solve", Position, "--data", directory},
            {"verify", "--data", directory},            {"stats", "--data", directory},
            {"random", "--distance", "3", "--data", directory}, {"build", "--data", directory},
        };
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0]);
            const CliResult result = RunCli(STAIRCASE_CLI, args);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find("ГальмаДиагональ.dat': " + c.message), std::string::npos) << result.err;
            if (args[0] == "build") {
                EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
            }
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        }
        EXPECT_TRUE(fs::is_symlink(folder.Path() / "ГальмаДиагональ.dat"));
    }

    const ScratchFolder folder("staircase-directory");
    fs::create_directory(folder.Path() / "ГальмаДиагональ.dat");
    for (const bool force : {false, true}) {
        std::vector<std::string> args = {"build", "--data", folder.Path().string()};
        if (force) args.push_back("--force");
        const CliResult result = RunCli(STAIRCASE_CLI, args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("ГальмаДиагональ.dat': it is a directory\n"), std::string::npos) << result.err;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"ГальмаДиагональ.dat"});
    }
}

}  // namespace
}  // namespace staircase::testing
