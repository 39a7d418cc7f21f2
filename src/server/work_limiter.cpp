/*
 * Keeps one bucket per address under a single mutex. No timer fills them: Spend works out the
 * refill from the time since the address last asked. Forget drops buckets that would be full by
 * now, which loses nothing, since a new bucket starts full.
 */
#include "server/work_limiter.h"

#include <algorithm>
#include <cmath>

namespace staircase::server {

int64_t WorkLimiter::Spend(const AddressKey& address, int64_t units, std::chrono::steady_clock::time_point now) {
    if (perSecond_ <= 0) return 0;
    const double burst = 2.0 * static_cast<double>(perSecond_);
    const std::lock_guard lock(mutex_);
    // Done before the lookup, as it could otherwise erase the bucket in use.
    if (now - lastForget_ > std::chrono::seconds(10)) Forget(now);
    auto [found, added] = buckets_.try_emplace(address);
    Bucket& bucket = found->second;
    if (added) {
        bucket.Units = burst;
    } else {
        const double seconds = std::chrono::duration<double>(now - bucket.Filled).count();
        bucket.Units = std::min(burst, bucket.Units + seconds * static_cast<double>(perSecond_));
    }
    bucket.Filled = now;
    // A request dearer than the whole burst is let through on a full
    // bucket, and leaves it in debt.
    const double cost = std::min(static_cast<double>(units), burst);
    if (bucket.Units >= cost) {
        bucket.Units -= static_cast<double>(units);
        return 0;
    }
    // At 10 a second the burst is 20: spending 50 on a full bucket leaves -30, and 5 more units
    // then wait 35 / 10 = 3.5, told as 4 seconds.
    const double wait = (cost - bucket.Units) / static_cast<double>(perSecond_);
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(wait)));
}

void WorkLimiter::Forget(std::chrono::steady_clock::time_point now) {
    lastForget_ = now;
    const double burst = 2.0 * static_cast<double>(perSecond_);
    std::erase_if(buckets_, [&](const auto& entry) {
        const double seconds = std::chrono::duration<double>(now - entry.second.Filled).count();
        return entry.second.Units + seconds * static_cast<double>(perSecond_) >= burst;
    });
}

}  // namespace staircase::server
