// The record as text, for the clipboard: the start position on the first
// line, then one move per line as its full path, with the distance after it
// behind a '#'. The same text read back gives the start and the moves, so
// that pasting it replays the line (and `staircase-cli grade` reads the
// move lines as they are).
//
//   c3 d3 e3 f3 c4 d4 e4 c5 d5 c6
//   e3-f4 # 13
//   c3-e3-e5-g7 # 12
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "study/training.h"

namespace staircase {

std::string RecordText(const TPlayRecord& record);

// A move line as the moves are read: the text before any '#', without the
// blanks around it; empty for a blank line or a comment.
std::string_view MoveOfLine(std::string_view line);

// A text of several lines split into its first line that says something
// (the position) and the moves of the lines after it. Blank lines and lines
// starting with '#' are passed over.
struct TRecordLines {
    std::string_view Start;
    std::vector<std::string_view> Moves;
};
TRecordLines SplitRecordText(std::string_view text);

}  // namespace staircase
