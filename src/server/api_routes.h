// The JSON API: one handler per route under /api, each answer a function of
// the request's query and the table. The bodies are what staircase-cli
// prints with --json for the same input, less the final line break, made by
// the tool's own writers.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/solution.h"
#include "cli/analysis_json.h"
#include "server/query_parameters.h"
#include "server/served_table.h"

namespace staircase::server {

// How an answer may be kept by caches.
enum class Caching {
    Table,    // the same for as long as the table is: ETag, kept a day
    NoStore,  // changes from request to request (a draw without a seed, the health, errors)
};

struct ApiAnswer {
    unsigned Status = 200;  // 200, 400, 404, 429, 500
    Caching Cache = Caching::Table;
    int64_t RetryAfter = 0;  // seconds, for 429
    // A variant's answer carries its own table's ETags (null: the default's).
    const std::string* Etag = nullptr;
    const std::string* GzipEtag = nullptr;
};

class WorkGate;

// What a thread keeps from one request to the next, so that answering
// allocates little: the analysis, the solution, the JSON writer's buffer and
// the query's values.
struct ApiScratch {
    std::unique_ptr<MoveAnalysis> Analysis = std::make_unique<MoveAnalysis>();
    std::vector<SolutionMove> Solution;
    cli::AnalysisJsonWriter Writer;
    QueryParameters Query;
};

// What the server tells about itself in /api/health besides its table.
struct ServerFacts {
    std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();
    // Access log lines dropped because standard output was not read.
    const std::atomic<uint64_t>* DroppedLogLines = nullptr;
};

// The most moves /api/grade plays, and the most positions /api/random draws.
inline constexpr size_t MostGradedMoves = 1000;
inline constexpr int64_t MostDrawnPerRequest = 100;

// What the expensive routes cost, in analyses' worth of time (measured: a
// move graded is about a 32nd of an analysis, a position drawn a 6th), taken
// from the client's share before the work is done.
inline int64_t GradeCost(size_t moves) { return 1 + static_cast<int64_t>(moves) / 32; }
inline int64_t DrawCost(int64_t count) { return 1 + count / 6; }

// Whether `path` (without the query) is under /api: those answers are JSON
// for any origin.
bool IsApiPath(std::string_view path);

// Whether `path` is one of the routes (otherwise 404).
bool IsApiRoute(std::string_view path);

// Writes the answer of route `path` to `query` into `body` (emptied first):
// the JSON answer, or {"error":"..."} with the tool's message. The expensive
// routes ask `gate` (if any) first.
ApiAnswer AnswerApi(std::string_view path, std::string_view query, const ServedTable& table, ApiScratch& scratch,
                    const ServerFacts& facts, WorkGate* gate, std::string& body);

// {"error":"..."}: the message made safe for one line and escaped as JSON.
void ErrorJson(std::string_view message, std::string& body);

}  // namespace staircase::server
