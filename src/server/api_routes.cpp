/*
 * Answers API requests by looking the path up in one table of handlers and turning what they throw
 * into JSON errors. AnswerApi empties the body, sets the thread's work gate and calls the handler.
 * The handlers that take a variant read the query into the scratch first, then either pass the
 * request on to the variant's answer or go on with the default puzzle. Bad input, a missing table
 * and an exhausted share travel as exceptions, so a handler can stop at any depth and AnswerApi
 * alone picks the status.
 */
#include "server/api_routes.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <stdexcept>

#include "cli/command_line.h"
#include "cli/grade_json.h"
#include "cli/json_fields.h"
#include "cli/layer_report.h"
#include "model/position_error.h"
#include "model/position_index.h"
#include "model/position_input.h"
#include "model/quoted_input.h"
#include "server/openapi_document.h"
#include "server/variant_routes.h"
#include "server/work_limiter.h"
#include "study/grading.h"

namespace staircase::server {

namespace {

// A client over its share of the expensive routes.
struct TooBusy {
    // Seconds, as the gate returned them; they go into both the message and the answer's
    // RetryAfter.
    int64_t RetryAfter;
};

// Where the expensive routes find their gate: the request's, for the
// duration of AnswerApi on this thread.
thread_local WorkGate* CurrentGate = nullptr;

// Must run before the work it pays for and only beneath AnswerApi, which catches TooBusy. Without
// a gate nothing is limited; a positive result from Spend is the wait to announce.
void SpendWork(int64_t units) {
    if (CurrentGate == nullptr) return;
    if (const int64_t wait = CurrentGate->Spend(units); wait > 0) throw TooBusy{wait};
}

constexpr std::string_view PositionMeaning = "a position (ten squares or an index)";

// A route's parameters, checked; raises BadRequest.
void ReadQuery(ApiScratch& scratch, std::string_view query, std::initializer_list<std::string_view> names) {
    // Comes first in each handler: the scratch outlives the request, and the lookups that follow
    // must see this query's values, not the last one's. An empty text means no problem.
    std::string problem = scratch.Query.Read(query, names);
    if (!problem.empty()) throw BadRequest(problem);
}

TPosition PositionParameter(const ApiScratch& scratch) {
    const std::string* text = scratch.Query.Find("position");
    if (text == nullptr) throw BadRequest("missing parameter position: " + std::string(PositionMeaning));
    try {
        // A parse failure is rethrown as BadRequest, so that a malformed position is answered with
        // 400 like a missing one.
        return ParsePositionOrIndex(*text);
    } catch (const InputError& error) {
        throw BadRequest(DescribePositionError(error.Error));
    }
}

// The JSON line the tool writes, without its line break.
void TakeLine(std::string& body) {
    if (!body.empty() && body.back() == '\n') body.pop_back();
}

ApiAnswer Analyse(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts&,
              std::string& body) {
    ReadQuery(scratch, query, {"position", "variant"});
    // Decided before the position is parsed, so that a variant's request never goes through the
    // default puzzle's parser.
    if (const ServedVariant* variant = VariantParameter(scratch.Query, table))
        return AnswerVariantAnalyse(*variant, scratch.Query, body);
    const TPosition position = PositionParameter(scratch);
    AnalyseMoves(position, table.Store.get(), *scratch.Analysis);
    // The writer appends, which relies on AnswerApi having emptied the body.
    scratch.Writer.AppendAnswer(*scratch.Analysis, position, body);
    TakeLine(body);
    return {};
}

ApiAnswer Solve(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts&,
              std::string& body) {
    ReadQuery(scratch, query, {"position", "variant"});
    if (const ServedVariant* variant = VariantParameter(scratch.Query, table))
        return AnswerVariantSolve(*variant, scratch.Query, body);
    const TPosition position = PositionParameter(scratch);
    try {
        // UnsoundTable is a fault of the table, not of the request, and AnswerApi has no handler
        // for it: hence the 500 here, kept out of caches so that the error does not outlive its
        // cause.
        SolvePosition(position, *table.Store, scratch.Solution);
    } catch (const UnsoundTable& failure) {
        ErrorJson(failure.what(), body);
        return {500, Caching::NoStore};
    }
    scratch.Writer.AppendSolution(scratch.Solution, position, body);
    TakeLine(body);
    return {};
}

ApiAnswer Grade(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts&,
              std::string& body) {
    ReadQuery(scratch, query, {"position", "moves", "variant"});
    if (const ServedVariant* variant = VariantParameter(scratch.Query, table))
        return AnswerVariantGrade(*variant, scratch.Query, SpendWork, body);
    const TPosition position = PositionParameter(scratch);
    // The moves as the tool takes them one argument each: split at commas.
    const std::vector<std::string> written = WrittenMoves(scratch.Query);
    // Charged by the number of moves written, even if the line stops early: 31 moves cost 1, 64
    // cost 1 + 2 = 3.
    SpendWork(GradeCost(written.size()));
    // Views into `written`, which must stay alive and unchanged until the grading is done.
    const std::vector<std::string_view> moves(written.begin(), written.end());
    const TGradedLine graded = GradeLine(*table.Store, position, moves);
    const std::string problem = cli::GradeStopMessage(graded, written);
    body = cli::GradeJson(graded, problem);
    TakeLine(body);
    // A line that stops at a bad move is bad input, answered as the tool
    // answers it: the moves before it and the error.
    if (!problem.empty()) return {400, Caching::NoStore};
    return {};
}

ApiAnswer Random(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts&,
              std::string& body) {
    ReadQuery(scratch, query, {"distance", "count", "seed", "variant"});
    if (const ServedVariant* variant = VariantParameter(scratch.Query, table))
        return AnswerVariantRandom(*variant, scratch.Query, SpendWork, body);
    // Asked for explicitly, so that a request without a distance is refused instead of being given
    // one.
    if (scratch.Query.Find("distance") == nullptr)
        throw BadRequest("distance D is required: the distance of the positions to draw");
    // The upper limit also keeps the index into the layer sizes below within the stored distances.
    const auto distance = static_cast<int32_t>(NumberParameter(scratch.Query, "distance", 0, MaxStoredDistance, 0));
    const auto count = static_cast<int32_t>(NumberParameter(scratch.Query, "count", 1, MostDrawnPerRequest, 1));
    const bool seeded = scratch.Query.Find("seed") != nullptr;
    // A given seed fixes the generator's start, so the same query can be answered alike again;
    // otherwise a fresh random value is taken for each request.
    const auto seed = seeded ? static_cast<uint64_t>(NumberParameter(scratch.Query, "seed", 0, INT64_MAX, 0))
                             : std::random_device()();
    const LayerSizes& sizes = table.Layers->Sizes();
    // An empty layer has nothing to draw, and is refused before the charge so that the client's
    // share is not spent on it.
    if (sizes[static_cast<size_t>(distance)] == 0) throw BadRequest(cli::EmptyLayerMessage(sizes, distance));
    // 5 positions cost 1, the full 100 cost 1 + 16 = 17.
    SpendWork(DrawCost(count));
    std::mt19937_64 random(seed);
    for (const int32_t index : table.Layers->Draw(distance, count, random)) {
        TPosition position;
        IndexToPosition(index, position);
        // One JSON object per line, not an array: the breaks between the objects stay and only the
        // last is taken off below.
        body += cli::JsonLine(cli::DrawnPositionJson(position, distance));
    }
    TakeLine(body);
    // Without a seed every answer is a new draw: nothing to keep.
    return {200, seeded ? Caching::Table : Caching::NoStore};
}

ApiAnswer Stats(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts&,
              std::string& body) {
    ReadQuery(scratch, query, {"variant"});
    if (const ServedVariant* variant = VariantParameter(scratch.Query, table)) return AnswerVariantStats(*variant, body);
    // A copy of text held with the table, so nothing is counted per request and no work is
    // charged.
    body = table.StatsJson;
    return {};
}

ApiAnswer Health(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts& facts,
                 std::string& body) {
    ReadQuery(scratch, query, {});
    nlohmann::ordered_json health;
    // The default puzzle's table, then every variant's.
    health["table"] = table.Store ? "loaded" : "none";
    const LayerSizes* sizes = table.Layers ? &table.Layers->Sizes() : nullptr;
    // The int64_t start value sets the type of the sum; a plain 0 would add up in int.
    health["positions"] = sizes ? std::accumulate(sizes->begin(), sizes->end(), int64_t{0}) : 0;
    health["etag"] = table.Etag;
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (const ServedVariant& served : table.Variants)
        variants.push_back({{"variant", served.Table.Variant().Name()},
                            {"positions", served.Table.Size()},
                            {"etag", served.Etag}});
    health["variants"] = std::move(variants);
    health["version"] = STAIRCASE_VERSION;
    // Measured on the steady clock, so that setting the system's time does not shift it.
    health["uptime_seconds"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - facts.Started).count();
    health["dropped_log_lines"] = facts.DroppedLogLines == nullptr ? uint64_t{0} : facts.DroppedLogLines->load();
    body = health.dump();
    // A load balancer asks for the state as it is now, never a kept copy.
    return {200, Caching::NoStore};
}

ApiAnswer Variants(std::string_view query, const ServedTable& table, ApiScratch& scratch, const ServerFacts&,
                   std::string& body) {
    ReadQuery(scratch, query, {});
    return AnswerVariants(table, body);
}

ApiAnswer OpenApi(std::string_view query, const ServedTable&, ApiScratch& scratch, const ServerFacts&,
                  std::string& body) {
    ReadQuery(scratch, query, {});
    body.assign(OpenApiDocument());
    // The same for as long as the program is, which the table's ETag names.
    return {};
}

using Route = ApiAnswer (*)(std::string_view, const ServedTable&, ApiScratch&, const ServerFacts&, std::string&);

// A plain function pointer, so each handler must have the same signature, even where it ignores
// some arguments.
struct RouteEntry {
    std::string_view Path;
    Route Answer;
};

// The one list of routes: IsApiRoute and AnswerApi both read it, so a route added here is known to
// both. Paths must match exactly, without a trailing slash.
constexpr RouteEntry Routes[] = {
    {"/api/analyse", Analyse}, {"/api/solve", Solve}, {"/api/grade", Grade},
    {"/api/random", Random},   {"/api/stats", Stats}, {"/api/health", Health},
    {"/api/openapi.json", OpenApi}, {"/api/variants", Variants},
};

}  // namespace

// The slash is part of the prefix so that "/apis" stays outside, while an unknown "/api/x" counts
// as API.
bool IsApiPath(std::string_view path) { return path == "/api" || path.starts_with("/api/"); }

bool IsApiRoute(std::string_view path) {
    for (const RouteEntry& route : Routes)
        if (route.Path == path) return true;
    return false;
}

void ErrorJson(std::string_view message, std::string& body) {
    // Assigns rather than appends, so that whatever a handler had written before it failed is
    // replaced.
    body = nlohmann::ordered_json{{"error", cli::OneLine(message)}}.dump();
}

ApiAnswer AnswerApi(std::string_view path, std::string_view query, const ServedTable& table, ApiScratch& scratch,
                    const ServerFacts& facts, WorkGate* gate, std::string& body) {
    body.clear();
    // Set on every call, null included, so that a handler never spends from the gate of an earlier
    // request on this thread.
    CurrentGate = gate;
    for (const RouteEntry& route : Routes) {
        if (route.Path != path) continue;
        try {
            // Only the three types below become answers; any other exception passes through to the
            // caller.
            return route.Answer(query, table, scratch, facts, body);
        } catch (const BadRequest& error) {
            ErrorJson(error.what(), body);
            return {400, Caching::NoStore};
        } catch (const NoSuchTable& missing) {
            ErrorJson(missing.what(), body);
            return {404, Caching::NoStore};
        } catch (const TooBusy& busy) {
            ErrorJson("too many expensive requests from this address; try again in " +
                          std::to_string(busy.RetryAfter) + (busy.RetryAfter == 1 ? " second" : " seconds"),
                      body);
            return {429, Caching::NoStore, busy.RetryAfter};
        }
    }
    ErrorJson("no such path: " + QuoteInput(path), body);
    return {404, Caching::NoStore};
}

}  // namespace staircase::server
