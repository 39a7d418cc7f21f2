// Loads the table again when asked (SIGHUP), on a thread of its own so that
// requests go on being answered meanwhile, and swaps it in only when the
// checked load succeeded: a missing or damaged file is reported on standard
// error and the table loaded before is kept.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <string_view>
#include <mutex>
#include <thread>

#include "server/served_table.h"

namespace staircase::server {

class TableReloader {
public:
    // Says each table loaded through `notice` (a line with its line break).
    TableReloader(TableSlot& tables, std::filesystem::path dataDir, std::function<void(std::string_view)> notice);
    // Finishes a load under way (its table is still swapped in) and stops.
    // A server that stops does not wait for this: it ends its process.
    ~TableReloader();

    // Asks for a load; one asked for during a load follows it, so that the
    // file as it is after the last request is what ends up loaded.
    void Request();

private:
    void Run();

    TableSlot& tables_;
    const std::filesystem::path dataDir_;
    const std::function<void(std::string_view)> notice_;
    std::mutex mutex_;
    std::condition_variable asked_;
    bool pending_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace staircase::server
