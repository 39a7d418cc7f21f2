// analyse, solve and verify meet a FIFO where the table should be: each
// refuses it at once with one line naming it, instead of waiting forever for
// a writer that never comes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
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

}  // namespace
}  // namespace staircase::testing
