// Loading the data file into a new distance store off the window's thread,
// so that the window can start loading before it is even on the screen.
#pragma once

#include <QFuture>
#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>

#include "table/distance_store.h"

namespace staircase {

class TTableLoad {
public:
    // Starts loading the file at `path` at once.
    explicit TTableLoad(std::filesystem::path path);
    // Stops the load and waits for it to end; a store nobody took is
    // released.
    ~TTableLoad();
    TTableLoad(const TTableLoad&) = delete;
    TTableLoad& operator=(const TTableLoad&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Waits for the load to end, then hands over the filled store, nothing
    // when there was no file to open (it may go after it was seen), or raises
    // the load's error (DamagedDataFile, NotARegularDataFile, DataFileError,
    // LoadStopped, std::bad_alloc).
    std::unique_ptr<THuf> Take();
    // Whether the load has ended, so that Take returns at once.
    bool Ended() const { return ended_; }
    // Asks the load to stop; it ends within one block of the file, and Take
    // then raises LoadStopped. Any thread may call it.
    void Stop() { stop_ = true; }

private:
    std::filesystem::path path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};
    std::unique_ptr<THuf> store_;
    std::exception_ptr error_;
    QFuture<void> running_;
};

// Starts loading the data file of `directory` when there is one there.
std::unique_ptr<TTableLoad> StartTableLoadIfPresent(const std::filesystem::path& directory);

}  // namespace staircase
