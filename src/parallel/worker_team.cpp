/*
 * Runs one function on a fresh set of threads for each call and brings the first exception back to
 * the caller. The calling thread starts the workers, then waits on a count of running ones, waking
 * at intervals to poll. The count and the stored failure are guarded by one mutex, while the
 * failing flag is atomic so that workers can read it without locking. All threads are joined
 * before anything is rethrown.
 */
#include "parallel/worker_team.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace staircase {

namespace {

const WorkerFaults* injectedFaults = nullptr;

}  // namespace

WorkerNotStarted::WorkerNotStarted(int errorNumber)
    : std::runtime_error("cannot start a worker thread: " + std::generic_category().message(errorNumber)),
      ErrorNumber(errorNumber) {}

int32_t WorkerCount(int32_t threads) {
    if (threads > 0) return threads;
    // hardware_concurrency may return 0 when the number is not known.
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

WorkerTeam::WorkerTeam(int32_t threads) : size_(WorkerCount(threads)) {}

void WorkerTeam::Run(const std::function<void(int32_t)>& work, const std::function<void()>& poll) {
    failing_.store(false);
    const WorkerFaults* faults = injectedFaults;
    std::mutex mutex;
    std::condition_variable finished;
    int32_t running = 0;
    std::exception_ptr failure;
    // Later failures are dropped. The flag is set before the lock is taken, so other workers can
    // see it at once.
    auto fail = [&](std::exception_ptr error) {
        failing_.store(true);
        std::lock_guard lock(mutex);
        if (!failure) failure = std::move(error);
    };

    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(size_));
    for (int32_t t = 0; t < size_ && !Failing(); ++t) {
        try {
            if (faults && faults->BeforeStart) faults->BeforeStart(t);
            {
                // Counted before the start and taken back if that fails; a count left over would
                // keep the wait below from ending.
                std::lock_guard lock(mutex);
                ++running;
            }
            try {
                threads.emplace_back([&, t] {
                    try {
                        if (faults && faults->InWorker) faults->InWorker(t);
                        work(t);
                    } catch (...) {
                        fail(std::current_exception());
                    }
                    std::lock_guard lock(mutex);
                    --running;
                    finished.notify_one();
                });
            } catch (...) {
                std::lock_guard lock(mutex);
                --running;
                throw;
            }
        } catch (const std::system_error& error) {
            // The system's error code is carried over, so the caller can tell why the start
            // failed.
            fail(std::make_exception_ptr(WorkerNotStarted(error.code().value())));
        } catch (...) {
            fail(std::current_exception());
        }
    }

    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, PollInterval, [&] { return running == 0; })) {
            if (!poll || Failing()) continue;
            // Workers need the mutex to finish, and fail() locks it too if the poll throws.
            lock.unlock();
            try {
                poll();
            } catch (...) {
                fail(std::current_exception());
            }
            lock.lock();
        }
    }
    // A count of 0 does not mean the threads have ended: the last may still be releasing the
    // mutex, which is local to this call.
    for (std::thread& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

// Keeps the faults in force before it, so nested objects must end in reverse order.
InjectedWorkerFaults::InjectedWorkerFaults(WorkerFaults faults)
    : faults_(std::move(faults)), previous_(injectedFaults) {
    injectedFaults = &faults_;
}

InjectedWorkerFaults::~InjectedWorkerFaults() { injectedFaults = previous_; }

}  // namespace staircase
