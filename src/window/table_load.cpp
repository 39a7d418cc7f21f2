/*
 * Loads the data file on a background task that leaves behind either a store or an exception,
 * which the owner reads only after waiting on the future.
 */
#include "window/table_load.h"

#include "table/data_file.h"
#include "window/background_work.h"

namespace staircase {

TTableLoad::TTableLoad(std::filesystem::path path) : path_(std::move(path)) {
    running_ = StartInBackground([this] {
        try {
            auto store = std::make_unique<THuf>();
            // No file (gone since it was seen, perhaps) is no store.
            if (LoadDatabase(*store, path_, &stop_)) store_ = std::move(store);
        } catch (...) {
            // An exception must not leave the task; Take rethrows it on the caller's thread.
            error_ = std::current_exception();
        }
        ended_ = true;
    });
}

TTableLoad::~TTableLoad() {
    Stop();
    // The task writes through `this`, so the members must outlive it.
    running_.waitForFinished();
}

std::unique_ptr<THuf> TTableLoad::Take() {
    running_.waitForFinished();
    if (error_) std::rethrow_exception(error_);
    // Moved out, so a second call gives null.
    return std::move(store_);
}

std::unique_ptr<TTableLoad> StartTableLoadIfPresent(const std::filesystem::path& directory) {
    const FoundDataFile found = FindDataFile(directory);
    if (!found.Present) return nullptr;
    return std::make_unique<TTableLoad>(found.Path);
}

}  // namespace staircase
