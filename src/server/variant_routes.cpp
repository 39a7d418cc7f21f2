/*
 * Answers API queries about the tables of the variants. VariantParameter picks the table a query
 * names, and an answer function then reads its own parameters, writes JSON into the caller's body
 * and returns the ETags of that table. Unusable parameters leave as exceptions before the body is
 * written. Grade and random read their parameters first, then call spend, and only then do the
 * work, so a query refused for its parameters costs its client nothing. Failures, draws without a
 * seed and the list of variants are marked NoStore and carry no ETag.
 */
#include "server/variant_routes.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <random>

#include "cli/variant_answers.h"
#include "model/quoted_input.h"
#include "model/variant_input.h"

namespace staircase::server {

namespace {

TMask PositionOf(const ServedVariant& served, const QueryParameters& query) {
    const TVariant& variant = served.Table.Variant();
    const std::string* text = query.Find("position");
    if (text == nullptr)
        throw BadRequest("missing parameter position: a position (" + std::to_string(variant.Pieces()) +
                         " squares or an index)");
    try {
        return ParseVariantPosition(variant, *text);
    } catch (const VariantInputError& error) {
        // Turned into BadRequest, so that an unreadable position ends as a 400 like the other bad
        // parameters.
        throw BadRequest(error.what());
    }
}

// The answer of a variant's table: its own ETag.
ApiAnswer FromTable(const ServedVariant& served) {
    // The answer points at the table's own strings and copies nothing, so the table must outlive
    // it.
    ApiAnswer answer;
    answer.Etag = &served.Etag;
    answer.GzipEtag = &served.GzipEtag;
    return answer;
}

void SetBody(const cli::Json& json, std::string& body) { body = json.dump(); }

}  // namespace

// The whole text must be the number: "7x", "+7", " 7" and an empty value are refused, and digits
// too large for int64_t give an error instead of wrapping round. `otherwise` is returned without a
// check against the range.
int64_t NumberParameter(const QueryParameters& query, std::string_view name, int64_t least, int64_t most,
                        int64_t otherwise) {
    const std::string* text = query.Find(name);
    if (text == nullptr) return otherwise;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (text->empty() || error != std::errc() || end != text->data() + text->size() || number < least ||
        number > most)
        throw BadRequest(std::string(name) + " needs a whole number from " + std::to_string(least) + " to " +
                         std::to_string(most) + ", not " + QuoteInput(*text));
    return number;
}

// An absent or empty parameter gives no moves. After that a comma always separates two entries, so
// "x,,y" gives three with an empty one in the middle, and "x," gives two; the empty ones are left
// for the grading to judge.
std::vector<std::string> WrittenMoves(const QueryParameters& query) {
    std::vector<std::string> written;
    const std::string* moves = query.Find("moves");
    if (moves == nullptr || moves->empty()) return written;
    std::string_view rest = *moves;
    while (true) {
        // Tested before an entry is added, so exactly MostGradedMoves pass and a longer list is
        // refused without being split to its end.
        if (written.size() == MostGradedMoves)
            throw BadRequest("at most " + std::to_string(MostGradedMoves) + " moves are graded at once");
        const size_t comma = rest.find(',');
        // Without a further comma the length is npos, and substr takes all that is left.
        written.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return written;
}

const ServedVariant* VariantParameter(const QueryParameters& query, const ServedTable& table) {
    const std::string* name = query.Find("variant");
    std::optional<TVariant> variant = DefaultVariant();
    if (name != nullptr) {
        variant = FindVariant(*name);
        if (!variant) throw BadRequest("unknown variant " + QuoteInput(*name) + " (the variants: " + VariantNames() + ")");
    }
    // The default's table is kept in Store, apart from the other variants, so null stands for it.
    // Null is returned only once Store is known to be there, and a caller needs no check of its
    // own.
    if (variant->IsDefault()) {
        if (!table.Store) throw NoSuchTable("this server holds no table of " + variant->Name());
        return nullptr;
    }
    if (const ServedVariant* served = table.FindVariant(*variant)) return served;
    throw NoSuchTable("this server holds no table of " + variant->Name());
}

ApiAnswer AnswerVariantAnalyse(const ServedVariant& served, const QueryParameters& query, std::string& body) {
    const TVariant& variant = served.Table.Variant();
    const VariantAnalysis analysis =
        AnalyseVariantPlacement(variant, served.Geometry, PositionOf(served, query), &served.Table);
    SetBody(cli::VariantAnalysisJson(variant, analysis), body);
    return FromTable(served);
}

ApiAnswer AnswerVariantSolve(const ServedVariant& served, const QueryParameters& query, std::string& body) {
    const TVariant& variant = served.Table.Variant();
    // Read outside the try: BadRequest is a runtime_error too, and inside it a mistyped position
    // would be answered with 500 instead of 400.
    const TMask mask = PositionOf(served, query);
    try {
        SetBody(cli::VariantSolutionJson(variant, mask, SolveVariantPlacement(variant, served.Geometry, mask, served.Table)),
                body);
    } catch (const std::runtime_error& failure) {
        body = nlohmann::ordered_json{{"error", failure.what()}}.dump();
        // No ETag here, so the failure is not taken for the table's lasting answer to this query.
        return {500, Caching::NoStore};
    }
    return FromTable(served);
}

ApiAnswer AnswerVariantGrade(const ServedVariant& served, const QueryParameters& query, void (*spend)(int64_t),
                             std::string& body) {
    const TVariant& variant = served.Table.Variant();
    const TMask mask = PositionOf(served, query);
    const std::vector<std::string> written = WrittenMoves(query);
    // Charged by the number of moves written, even if the grading stops early. It comes before the
    // work and before the body is touched, because spend may throw.
    spend(GradeCost(written.size()) * 4);
    const VariantGradedLine graded = GradeVariantLine(variant, served.Geometry, served.Table, mask, written);
    SetBody(cli::VariantGradeJson(variant, mask, graded), body);
    // The body is already filled, so a line with a problem still sends its JSON, under status 400
    // and without the table's ETag.
    if (!graded.Problem.empty()) return {400, Caching::NoStore};
    return FromTable(served);
}

ApiAnswer AnswerVariantRandom(const ServedVariant& served, const QueryParameters& query, void (*spend)(int64_t),
                              std::string& body) {
    const TVariant& variant = served.Table.Variant();
    if (query.Find("distance") == nullptr) throw BadRequest("distance D is required: the distance of the positions to draw");
    // The parameter is known to be present here, so the last argument, 0, is never used as a
    // distance.
    const auto distance = static_cast<int32_t>(NumberParameter(query, "distance", 0, GreatestVariantDistance, 0));
    const auto count = static_cast<int32_t>(NumberParameter(query, "count", 1, MostDrawnPerRequest, 1));
    // A given seed starts the generator in the same state again, so the answer can carry the
    // table's ETag. Without one the draw differs from request to request and must not be stored.
    const bool seeded = query.Find("seed") != nullptr;
    const auto seed = seeded ? static_cast<uint64_t>(NumberParameter(query, "seed", 0, INT64_MAX, 0)) : std::random_device()();
    const std::vector<int64_t>& counts = served.Layers.Counts;
    // The size is compared first, which keeps the index in range. With three counts the distances
    // are 0 to 2: 3 is refused by the first test, and 2 by the second if its count is 0.
    if (static_cast<size_t>(distance) >= counts.size() || counts[static_cast<size_t>(distance)] == 0)
        throw BadRequest("no position of " + variant.Name() + " has distance " + std::to_string(distance) +
                         " (its distances are 0 to " + std::to_string(counts.size() - 1) + ")");
    // A draw walks the table: it costs as much as many analyses.
    spend(DrawCost(count) * 8);
    std::mt19937_64 random(seed);
    // Writes one JSON object a line. The lines are appended, where the other answers assign, so
    // the body must arrive empty.
    for (const int64_t index : DrawVariantPlacements(served.Table, served.Layers, distance, count, random)) {
        cli::Json drawn = cli::PlacementJson(variant, variant.MaskOfIndex(index));
        drawn["distance"] = distance;
        body += drawn.dump();
        body += '\n';
    }
    // Line breaks separate the objects and do not end the last one.
    if (!body.empty()) body.pop_back();
    if (!seeded) return {200, Caching::NoStore};
    return FromTable(served);
}

ApiAnswer AnswerVariantStats(const ServedVariant& served, std::string& body) {
    body = served.StatsJson;
    return FromTable(served);
}

ApiAnswer AnswerVariants(const ServedTable& table, std::string& body) {
    // The ordered kind of JSON keeps the keys as they are inserted, so the order of the
    // assignments below is the order a client sees.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const auto entry = [&](const TVariant& variant, const std::string& etag) {
        nlohmann::ordered_json item;
        item["name"] = variant.Name();
        item["size"] = variant.Size();
        item["pieces"] = variant.Pieces();
        item["placements"] = variant.PlacementCount();
        item["default"] = variant.IsDefault();
        // PlacementJson builds a whole object, of which only the position is kept.
        item["house"] = cli::PlacementJson(variant, variant.GoalMask())["position"];
        item["start"] = cli::PlacementJson(variant, variant.StartMask())["position"];
        item["etag"] = etag;
        list.push_back(std::move(item));
    };
    // The default has no ServedVariant, so its ETag is that of the ServedTable itself.
    if (table.Store) entry(DefaultVariant(), table.Etag);
    for (const ServedVariant& served : table.Variants) entry(served.Table.Variant(), served.Etag);
    body = nlohmann::ordered_json{{"variants", std::move(list)}}.dump();
    // Changes only with the tables, whose ETags it lists.
    return {200, Caching::NoStore};
}

}  // namespace staircase::server
