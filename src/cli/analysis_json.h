// analyse's JSON answer, built in one document that lives from answer to
// answer. nlohmann-json keeps every string, array and object on the heap, so
// a new document per position costs hundreds of allocations, the larger part
// of answering many positions; updating the values in place costs almost
// none once the longest answer has been seen.
#pragma once

#include <string>
#include <vector>

#include "cli/json_fields.h"
#include "analysis/analysis.h"

namespace staircase::cli {

class AnalysisJsonWriter {
public:
    AnalysisJsonWriter();

    // {"position":[...],"index":N,"distance":D,"moves":[{"move":"c3g7",
    // "path":["c3","e3","e5","g7"],"total":T,"index":N},...],
    // "pieces":{"c3":T or null,...}} and a line break.
    std::string Answer(const Analysis& analysis, const TPosition& position);

private:
    Json document_;
    // Move objects not needed by the current answer, kept for a later one.
    std::vector<Json> spareMoves_;
};

}  // namespace staircase::cli
