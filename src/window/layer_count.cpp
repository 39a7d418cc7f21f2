/*
 * Counts one table at a time on another thread: Request starts the work, the watcher brings its
 * result back, and Forget cancels it and resets the state.
 */
#include "window/layer_count.h"

#include <QFutureWatcher>

#include "window/background_work.h"

namespace staircase {

TLayerCount::~TLayerCount() { Forget(); }

void TLayerCount::Request(const THuf& table) {
    if (table_ == &table) return;
    Forget();
    table_ = &table;
    counting_ = true;
    const uint64_t generation = generation_;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    auto* watcher = new QFutureWatcher<std::optional<LayerSizes>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // The first request runs as generation 1; Forget makes it 2, so a late finish signal is
        // dropped.
        if (generation != generation_) return;
        counting_ = false;
        counts_ = watcher->result();
        emit Counted();
    });
    running_ = StartInBackground([&table, stop = stop_] { return CountLayerSizes(table, *stop); });
    watcher->setFuture(running_);
}

void TLayerCount::Forget() {
    // Raised before the wait, which would otherwise last the whole count.
    if (stop_) *stop_ = true;
    running_.waitForFinished();
    running_ = QFuture<std::optional<LayerSizes>>();
    ++generation_;
    table_ = nullptr;
    counting_ = false;
    counts_.reset();
}

}  // namespace staircase
