// Work on every core: a team of worker threads that the build and the table
// check share. Whatever goes wrong on a worker, or in starting one, comes
// back to the caller as an exception once every thread has ended, so a
// failure is an error the program reports, never a call of std::terminate.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace staircase {

// The system would not start a worker thread; what() says why in English
// ("cannot start a worker thread: " and the system's reason), ErrorNumber
// gives the reason as data.
class WorkerNotStarted : public std::runtime_error {
public:
    explicit WorkerNotStarted(int errorNumber);
    int ErrorNumber;
};

// `threads` itself when positive, otherwise one per core (at least one).
int32_t WorkerCount(int32_t threads);

class WorkerTeam {
public:
    static constexpr auto PollInterval = std::chrono::milliseconds(20);

    // A team of WorkerCount(threads) workers.
    explicit WorkerTeam(int32_t threads);

    int32_t Size() const { return size_; }

    // Runs work(t) for every t from 0 to Size() - 1, each on a thread of its
    // own, and poll() (when given) on the calling thread about every
    // PollInterval until all have returned. The first failure (a worker or a
    // poll that throws, a thread that cannot be started) ends the polls,
    // makes Failing() true, and is raised once every started thread has
    // ended; a failed start raises WorkerNotStarted.
    void Run(const std::function<void(int32_t)>& work, const std::function<void()>& poll = {});

    // True from a failure on until the next Run: long work looks at it now
    // and then and returns early, since its result is thrown away.
    bool Failing() const { return failing_.load(std::memory_order_relaxed); }

private:
    int32_t size_;
    std::atomic<bool> failing_{false};
};

// Faults put into every team's Run for tests: BeforeStart(t) is called on
// the calling thread just before worker t is started and may throw as
// starting a thread does (std::system_error); InWorker(t) is called first
// thing on worker t and may throw as work does.
struct WorkerFaults {
    std::function<void(int32_t)> BeforeStart;
    std::function<void(int32_t)> InWorker;
};

// Puts `faults` in force for the object's life (tests only; not to be
// created while a team runs).
class InjectedWorkerFaults {
public:
    explicit InjectedWorkerFaults(WorkerFaults faults);
    ~InjectedWorkerFaults();
    InjectedWorkerFaults(const InjectedWorkerFaults&) = delete;
    InjectedWorkerFaults& operator=(const InjectedWorkerFaults&) = delete;

private:
    WorkerFaults faults_;
    const WorkerFaults* previous_;
};

}  // namespace staircase
