// What the subcommands share besides their command lines: the distance table
// loaded once, answers written to standard output, and positions read one per
// line from standard input.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <streambuf>

#include "cli/command_line.h"
#include "table/distance_store.h"

namespace staircase::cli {

// Loads the table from the folder; raises CommandFailure saying why not.
std::unique_ptr<THuf> LoadTable(const std::filesystem::path& dataDir);

// Loads the table file at `path`, as LoadTable does after it has found one
// there: a file gone by the time it is opened is no table, with the message
// of a missing one, never a store of zeros.
std::unique_ptr<THuf> LoadTableFile(const std::filesystem::path& path);

// Writes text to standard output. False once standard output has failed (a
// full disk, a closed pipe where SIGPIPE does not end the process): then the
// command stops and the tool's exit reports the failure, once.
bool Write(std::string_view text);

// One line of standard input: its number from 1, its text (cut at
// LongestLine bytes, then TooLong is set). Longer lines are no input: they
// are reported, not stored whole, so that input without line breaks cannot
// fill the memory.
struct InputLine {
    int64_t Number = 0;
    std::string Text;
    bool TooLong = false;
};
inline constexpr size_t LongestLine = 4096;

// The next line of standard input that holds something (not blank, not
// starting with '#'), or false at the end. A read that fails raises
// CommandFailure naming standard input and the system's reason.
bool NextInputLine(std::streambuf& input, InputLine& line);

// Raises CommandFailure when standard input cannot be read at all: closed,
// opened for writing only, or a directory. Asked before a command loads its
// table, so that such input costs no load and a file the load opens can never
// stand in for a closed standard input.
void CheckStandardInput();

// Called first in main: notes whether standard input was closed when the
// tool started and, if it was, holds its descriptor with /dev/null opened for
// writing, so that no file the tool opens later takes its place.
void HoldClosedStandardInput();

// Checks the operands of a command that answers positions before anything
// slow is done: present, and ten squares unless they are "-". Raises
// UsageError otherwise, and for "-" CommandFailure when standard input cannot
// be read (CheckStandardInput).
void CheckPositionOperands(const CommandLine& line, std::string_view missing);

// One input, one answer: the complete text or JSON line for one position (or
// index), or InputError / UsageError for bad input.
using Answerer = std::function<std::string(std::string_view input)>;

// The same, appending the answer to `answer` (which may already hold earlier
// answers, and keeps its memory from one to the next) instead of returning a
// string of its own: for commands that answer many positions without
// allocating. Raises nothing after it has appended.
using AnswerAppender = std::function<void(std::string_view input, std::string& answer)>;

struct AnswerForm {
    bool Json = false;
    // Answers of more than one text line are followed by an empty line when
    // many are written one after another.
    bool ManyLines = false;
};

// Answers the operands as one input ("c3 d3 ..." or ten separate words), or,
// for the one operand "-", every line of standard input: blank lines and lines
// starting with # are skipped; a bad line gets "line N: ..." on standard error
// (and {"line":N,"error":"..."} in JSON Lines, so there is one object per
// position line) and the others are still answered. Returns 0, or 2 when any
// input was bad; raises UsageError when no operands are given.
int AnswerInputs(const CommandLine& line, std::string_view command, std::string_view missing, AnswerForm form,
                 const Answerer& answer);
int AnswerInputs(const CommandLine& line, std::string_view command, std::string_view missing, AnswerForm form,
                 const AnswerAppender& answer);

}  // namespace staircase::cli
