// The number of positions at each distance of the loaded table, counted off
// the window's thread (background_work.h) the first time it is asked for and kept until the table is
// replaced, so that the window never waits for the walk over the table.
#pragma once

#include <QFuture>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "analysis/layer_sizes.h"

namespace staircase {

class TLayerCount : public QObject {
    Q_OBJECT

public:
    explicit TLayerCount(QObject* parent = nullptr) : QObject(parent) {}
    // Waits for a count in progress: it reads a table the owner may free next.
    ~TLayerCount() override;

    // Starts counting `table`, unless its counts are known or being made.
    // `table` must stay until Forget.
    void Request(const THuf& table);
    bool Counting() const { return counting_; }
    // The counts of the table last asked for, once they are made.
    const std::optional<LayerSizes>& Counts() const { return counts_; }
    // Drops the counts before the table goes (a build, a load): a count in
    // progress is stopped and waited for, since it reads the table.
    void Forget();

signals:
    // The counts asked for are ready.
    void Counted();

private:
    const THuf* table_ = nullptr;  // the table counted or being counted
    QFuture<std::optional<LayerSizes>> running_;
    // Raised to end a count whose table goes.
    std::shared_ptr<std::atomic<bool>> stop_;
    bool counting_ = false;
    // Tells a finished count from one that was forgotten meanwhile.
    uint64_t generation_ = 0;
    std::optional<LayerSizes> counts_;
};

}  // namespace staircase
