// The JSON Lines answers of analyse and solve, the commands that answer many
// positions from one load. They are written by RapidJSON's streaming writer
// into one buffer kept from answer to answer: no document is built, and
// nothing is allocated per move. The bytes are those of the nlohmann-json
// documents the other commands dump: compact, fields in the order written.
#pragma once

#include <rapidjson/stringbuffer.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/solution.h"

namespace staircase::cli {

class AnalysisJsonWriter {
public:
    // {"position":[...],"index":N,"distance":D,"moves":[{"move":"c3g7",
    // "path":["c3","e3","e5","g7"],"total":T,"index":N},...],
    // "pieces":{"c3":T or null,...}} and a line break.
    std::string Answer(const Analysis& analysis, const TPosition& position);

    // {"position":[...],"index":N,"distance":D,"moves":[{"move":"c3e5",
    // "path":["c3","e3","e5"],"index":N,"distance":D-1},...]} and a line
    // break, for the solution from `start`, whose distance is `distance`.
    std::string Solution(const std::vector<SolutionMove>& solution, const TPosition& start, int32_t distance);

private:
    rapidjson::StringBuffer buffer_;
};

}  // namespace staircase::cli
