/*
 * A worker thread sleeps on a condition variable until Request or the destructor sets a flag under
 * the mutex and wakes it. It loads with the mutex released, so a request made meanwhile returns at
 * once. The slot gets the new table only after the load has returned, so a load that throws leaves
 * the slot untouched.
 */
#include "server/table_reloader.h"

#include <unistd.h>

#include <string>

#include "cli/command_line.h"
#include "table/data_file.h"

namespace staircase::server {

namespace {

void Say(int stream, const std::string& line) {
    [[maybe_unused]] const ssize_t written = ::write(stream, line.data(), line.size());
}

}  // namespace

// thread_ is the last member declared, so the mutex and the flags exist before Run uses them.
TableReloader::TableReloader(TableSlot& tables, std::filesystem::path dataDir,
                             std::function<void(std::string_view)> notice)
    : tables_(tables), dataDir_(std::move(dataDir)), notice_(std::move(notice)), thread_([this] { Run(); }) {}

TableReloader::~TableReloader() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    asked_.notify_one();
    thread_.join();
}

void TableReloader::Request() {
    {
        const std::lock_guard lock(mutex_);
        pending_ = true;
    }
    asked_.notify_one();
}

void TableReloader::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        asked_.wait(lock, [this] { return pending_ || quit_; });
        // Quitting wins over a pending request, which is then dropped.
        if (quit_) return;
        // Cleared before the load: a request arriving during it sets the flag again, and several
        // of them bring one more load.
        pending_ = false;
        lock.unlock();
        try {
            std::shared_ptr<const ServedTable> table = LoadServedTable(dataDir_);
            // Copied first, since the move below empties the pointer.
            const std::string etag = table->Etag;
            tables_.Put(std::move(table));
            notice_("staircase-server: loaded the table again from " +
                                   cli::QuotePath(DataFilePath(dataDir_)) + ", ETag " + etag + "\n");
        } catch (const std::exception& failure) {
            Say(STDERR_FILENO, "staircase-server: reload: " + cli::OneLine(failure.what()) +
                                   "; the table loaded before is kept\n");
        }
        lock.lock();
    }
}

}  // namespace staircase::server
