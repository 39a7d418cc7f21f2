// The JSON Lines answers of analyse and solve, the commands that answer many
// positions from one load. They are written by RapidJSON's streaming writer
// into one buffer kept from answer to answer, and appended to the caller's
// answer buffer: no document is built, and nothing is allocated per answer. The bytes are those of the nlohmann-json
// documents the other commands dump: compact, fields in the order written.
#pragma once

#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/solution.h"
#include "cli/json_line_buffer.h"

namespace staircase::cli {

class AnalysisJsonWriter {
public:
    // Appends {"position":[...],"index":N,"distance":D,"moves":[{"move":"c3g7",
    // "path":["c3","e3","e5","g7"],"total":T,"index":N},...],
    // "pieces":{"c3":T or null,...}} and a line break to `line`.
    void AppendAnswer(const MoveAnalysis& analysis, const TPosition& position, std::string& line);

    // Appends {"position":[...],"index":N,"distance":D,"moves":[{"move":"c3e5",
    // "path":["c3","e3","e5"],"index":N,"distance":D-1},...]} and a line
    // break, for the solution from `start`.
    void AppendSolution(const std::vector<SolutionMove>& solution, const TPosition& start, std::string& line);

private:
    // Starts an answer in the kept buffer, with the writer's own stack of
    // levels kept too.
    rapidjson::Writer<JsonLineBuffer>& Start();
    void AppendTo(std::string& line) const;

    JsonLineBuffer buffer_;
    rapidjson::Writer<JsonLineBuffer> writer_{buffer_};
};

}  // namespace staircase::cli
