// The share of expensive work each client address gets: a token bucket per
// address, filled at a steady rate up to a burst, from which each expensive
// request takes its cost. An address that has spent its share is told when
// to come back (429 with Retry-After), and costs the others nothing more
// than that answer.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "server/address_key.h"

namespace staircase::server {

// What a route asks before it does expensive work.
class WorkGate {
public:
    virtual ~WorkGate() = default;
    // 0 when `units` may be spent now (and are), else the seconds to wait.
    virtual int64_t Spend(int64_t units) = 0;
};

class WorkLimiter {
public:
    // `perSecond` units a second per address, up to twice that saved; 0
    // lets everything through.
    explicit WorkLimiter(int64_t perSecond) : perSecond_(perSecond) {}

    // 0 when `address` may spend `units` at `now` (taken from its bucket),
    // else the whole seconds until its bucket holds them.
    int64_t Spend(const AddressKey& address, int64_t units, std::chrono::steady_clock::time_point now);

private:
    struct Bucket {
        double Units = 0;
        std::chrono::steady_clock::time_point Filled;
    };
    // Forgets full buckets (addresses quiet for a while), so that the table
    // stays as small as the set of busy addresses.
    void Forget(std::chrono::steady_clock::time_point now);

    const int64_t perSecond_;
    std::mutex mutex_;
    std::unordered_map<AddressKey, Bucket, AddressKeyHash> buckets_;
    std::chrono::steady_clock::time_point lastForget_{};
};

// A gate for one request from one address.
class AddressGate final : public WorkGate {
public:
    AddressGate(WorkLimiter& limiter, const AddressKey& address) : limiter_(limiter), address_(address) {}
    int64_t Spend(int64_t units) override {
        return limiter_.Spend(address_, units, std::chrono::steady_clock::now());
    }

private:
    WorkLimiter& limiter_;
    const AddressKey& address_;
};

}  // namespace staircase::server
