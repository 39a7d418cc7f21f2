// What the listener and the sessions share: the table, the limits, the
// access log, whether the server is stopping, and the open sessions, so that
// a stop can reach each.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/access_log.h"
#include "server/address_key.h"
#include "server/api_routes.h"
#include "server/served_table.h"
#include "server/server_limits.h"
#include "server/work_limiter.h"

namespace staircase::server {

class HttpSession;

struct ServerState {
    ServerState(TableSlot& tables, const ServerLimits& limits, AccessLog* log)
        : Tables(tables), Limits(limits), Log(log), Work(limits.WorkPerSecond) {
        if (log != nullptr) Facts.DroppedLogLines = &log->Dropped();
    }

    TableSlot& Tables;
    const ServerLimits Limits;
    AccessLog* const Log;  // null without an access log
    ServerFacts Facts;
    WorkLimiter Work;
    std::atomic<bool> Stopping{false};
    std::atomic<int64_t> OpenConnections{0};

    std::mutex SessionsMutex;
    std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> Sessions;

    // Counts a connection from `address`; false when the address has its
    // share already.
    bool TakeAddressSlot(const AddressKey& address) {
        const std::lock_guard lock(AddressMutex);
        int64_t& open = PerAddress[address];
        if (Limits.MaxConnectionsPerAddress > 0 && open >= Limits.MaxConnectionsPerAddress) {
            if (open == 0) PerAddress.erase(address);
            return false;
        }
        ++open;
        return true;
    }
    // Counts it over the share, for a connection that another from the same
    // address, being closed, makes room for.
    void TakeAddressSlotAnyway(const AddressKey& address) {
        const std::lock_guard lock(AddressMutex);
        ++PerAddress[address];
    }
    void ReleaseAddressSlot(const AddressKey& address) {
        const std::lock_guard lock(AddressMutex);
        const auto found = PerAddress.find(address);
        if (found != PerAddress.end() && --found->second <= 0) PerAddress.erase(found);
    }

    std::mutex AddressMutex;
    std::unordered_map<AddressKey, int64_t, AddressKeyHash> PerAddress;
};

}  // namespace staircase::server
