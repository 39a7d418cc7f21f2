// What the listener and the sessions share: the table, the limits, whether
// the server is stopping, and the open sessions, so that a stop can reach
// each.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/http_server.h"
#include "server/served_table.h"

namespace staircase::server {

class HttpSession;

struct ServerState {
    ServerState(TableSlot& tables, const ServerLimits& limits) : Tables(tables), Limits(limits) {}

    TableSlot& Tables;
    const ServerLimits Limits;
    std::atomic<bool> Stopping{false};
    std::atomic<int64_t> OpenConnections{0};

    std::mutex SessionsMutex;
    std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> Sessions;
};

}  // namespace staircase::server
