// The answer of grade as one JSON document for a line graded whole, and the
// message of a move such a line stopped at, for the server: the same bytes
// and words as the tool's grade, which writes its answer move by move as it
// reads them (the server's tests hold the two to each other).
#pragma once

#include <string>
#include <vector>

#include "study/grading.h"

namespace staircase::cli {

// {"position":[...],"index":N,"distance":D,"moves":[{"move":"e3f4",
// "path":["e3","f4"],"index":N,"distance":D,"cost":C},...],
// "summary":{"moves":N,"optimum":D,"cost":C,"house":false}} with
// "error":"..." last when `error` is not empty; one JSON line.
std::string GradeJson(const TGradedLine& line, const std::string& error);

// What is wrong with the move the line stopped at (`moves` as written), or
// nothing when it did not stop.
std::string GradeStopMessage(const TGradedLine& line, const std::vector<std::string>& moves);

}  // namespace staircase::cli
