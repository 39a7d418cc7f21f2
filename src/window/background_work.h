// The window's one way to work off its thread: QtConcurrent on a thread pool
// of the window's own, the result taken back on the window's thread through
// a QFutureWatcher. Every piece of work is given a stop flag it honours.
//
// The pool has no small limit on its threads: the start-up's load waits for
// the load begun before the window, and neither may wait for a free thread.
#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace staircase {

QThreadPool& BackgroundPool();

// Starts `work` on the pool; its QFuture says when it has ended.
template <class Work>
auto StartInBackground(Work&& work) {
    return QtConcurrent::run(&BackgroundPool(), std::forward<Work>(work));
}

}  // namespace staircase
