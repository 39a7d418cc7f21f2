#include "window/layer_count.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace staircase {

TLayerCount::~TLayerCount() { running_.waitForFinished(); }

void TLayerCount::Request(const THuf& table) {
    if (table_ == &table) return;
    Forget();
    table_ = &table;
    counting_ = true;
    const uint64_t generation = generation_;
    auto* watcher = new QFutureWatcher<LayerSizes>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != generation_) return;
        counting_ = false;
        counts_ = watcher->result();
        emit Counted();
    });
    running_ = QtConcurrent::run([&table] { return CountLayerSizes(table); });
    watcher->setFuture(running_);
}

void TLayerCount::Forget() {
    running_.waitForFinished();
    running_ = QFuture<LayerSizes>();
    ++generation_;
    table_ = nullptr;
    counting_ = false;
    counts_.reset();
}

}  // namespace staircase
