// Loads the table again when asked (SIGHUP), on a thread of its own so that
// requests go on being answered meanwhile, and swaps it in only when the
// checked load succeeded: a missing or damaged file is reported on standard
// error and the table loaded before is kept.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "server/served_table.h"

namespace staircase::server {

class TableReloader {
public:
    TableReloader(TableSlot& tables, std::filesystem::path dataDir);
    // Finishes a load under way (its table is still swapped in) and stops.
    ~TableReloader();

    // Asks for a load; one asked for during a load follows it, so that the
    // file as it is after the last request is what ends up loaded.
    void Request();

private:
    void Run();

    TableSlot& tables_;
    const std::filesystem::path dataDir_;
    std::mutex mutex_;
    std::condition_variable asked_;
    bool pending_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace staircase::server
