// The routes' answers for a variant other than the default, chosen with the
// query parameter variant=NxN-K, and /api/variants, the list of the variants
// whose tables the server holds.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/api_routes.h"
#include "server/served_variants.h"

namespace staircase::server {

// Bad input: its message becomes the 400 answer.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A variant the server has no table of: its message becomes the 404 answer.
class NoSuchTable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole number from `least` to `most`, worded as the tool's options are;
// `otherwise` when the query does not give it. Raises BadRequest.
int64_t NumberParameter(const QueryParameters& query, std::string_view name, int64_t least, int64_t most,
                        int64_t otherwise);

// The moves of grade's `moves` parameter, split at commas, at most
// MostGradedMoves of them. Raises BadRequest.
std::vector<std::string> WrittenMoves(const QueryParameters& query);

// The variant the query names (read among the route's parameters); null for
// the default, whose table `table` must then hold. Raises BadRequest for an
// unknown variant and NoSuchTable for one without a table.
const ServedVariant* VariantParameter(const QueryParameters& query, const ServedTable& table);

ApiAnswer AnswerVariantAnalyse(const ServedVariant& served, const QueryParameters& query, std::string& body);
ApiAnswer AnswerVariantSolve(const ServedVariant& served, const QueryParameters& query, std::string& body);
// `spend` takes the work's cost from the client's share first (it may throw).
ApiAnswer AnswerVariantGrade(const ServedVariant& served, const QueryParameters& query, void (*spend)(int64_t),
                             std::string& body);
ApiAnswer AnswerVariantRandom(const ServedVariant& served, const QueryParameters& query, void (*spend)(int64_t),
                              std::string& body);
ApiAnswer AnswerVariantStats(const ServedVariant& served, std::string& body);

// {"variants":[{"name":"6x6-10","size":6,"pieces":10,"placements":N,"default":true,
// "house":[...],"start":[...],"etag":"..."},...]}: the default first when held.
ApiAnswer AnswerVariants(const ServedTable& table, std::string& body);

}  // namespace staircase::server
