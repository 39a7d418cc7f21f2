// The window's background load of the data file: it never waits on a FIFO,
// and it ends early when asked, so that the window can always close at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "model/position_index.h"
#include "table/data_file.h"
#include "table/table_file.h"
#include "window/table_load.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::TScratchDirectory;

TEST(TableLoad, FifoIsRefusedWithoutWaitingForAWriter) {
    TScratchDirectory directory;
    const std::filesystem::path fifo = DataFilePath(directory.Path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto load = std::make_shared<TTableLoad>(fifo);
    auto taken = std::async(std::launch::async, [load] {
        try {
            load->Take();
            return std::string("loaded");
        } catch (const NotARegularDataFile& refused) {
            return std::string(refused.what());
        } catch (const std::exception& failure) {
            return std::string("other error: ") + failure.what();
        }
    });
    if (taken.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the load waits on the FIFO";
        // Opening the other end frees it, so that the test ends.
        const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        taken.wait();
        ::close(writer);
    }
    EXPECT_NE(taken.get().find("a FIFO, not a regular file"), std::string::npos);
}

// A stopped load gives no store, not even a partial one. Every byte of the
// file passes the load's check (distance 1 everywhere, 0 in the house), so
// that the only way the load can end before its whole file is read is the
// stop, whichever blocks it has read by then.
TEST(TableLoad, StoppedLoadEndsWithoutAStore) {
    TScratchDirectory directory;
    const std::filesystem::path path = DataFilePath(directory.Path());
    {
        std::ofstream create(path, std::ios::binary);
        const std::string ones(1 << 20, '\1');
        for (int64_t written = 0; written < PositionCount; written += static_cast<int64_t>(ones.size()))
            create.write(ones.data(), static_cast<std::streamsize>(std::min<int64_t>(ones.size(), PositionCount - written)));
        create.seekp(GoalIndex);
        create.put('\0');
    }
    ASSERT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(PositionCount));
    TTableLoad load(path);
    load.Stop();
    EXPECT_THROW(load.Take(), LoadStopped);
}

// A file gone by the time the load opens it gives no store, as no file does:
// never a store of zeros, which would show every position at distance 0.
TEST(TableLoad, NoFileGivesNoStore) {
    TScratchDirectory directory;
    TTableLoad load(DataFilePath(directory.Path()));
    EXPECT_EQ(load.Take(), nullptr);
    EXPECT_TRUE(load.Ended());
}

}  // namespace
}  // namespace staircase
