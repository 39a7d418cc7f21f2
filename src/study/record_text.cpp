/*
 * Writes a played record as lines of text and splits such text again. Both directions agree on
 * '#': what follows it is dropped on reading, so the distances do not come back.
 */
#include "study/record_text.h"

#include "model/position_text.h"

namespace staircase {

std::string RecordText(const TPlayRecord& record) {
    std::string text = FormatPosition(record.Start) + '\n';
    for (const TRecordEntry& entry : record.Moves) {
        text += PathText(entry.Path);
        if (record.Graded) text += " # " + std::to_string(entry.DistanceAfter);
        text += '\n';
    }
    return text;
}

std::string_view MoveOfLine(std::string_view line) {
    // Without a '#' find gives npos, and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    // The '\r' is what remains of a Windows line end after splitting at '\n'.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

// The lines are views into the text, which must outlive them.
TRecordLines SplitRecordText(std::string_view text) {
    TRecordLines lines;
    bool first = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = MoveOfLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        if (first)
            lines.Start = line;
        else
            lines.Moves.push_back(line);
        first = false;
    }
    return lines;
}

}  // namespace staircase
