// The command line of one subcommand: which options it takes, how they are
// read (--name VALUE and --name=VALUE alike, -h and --help everywhere) and the
// help text made from the same description, so that every option that exists
// is in the help.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "table/data_file.h"

namespace staircase::cli {

struct OptionSpec {
    std::string_view Name;   // "--data"
    std::string_view Value;  // what the value is called in the help, "DIR"; empty for a flag
    std::string_view Help;   // what it does; lines after the first are indented
    bool Required = false;   // shown without brackets in the usage line
};

struct CommandSpec {
    std::string_view Name;
    std::string_view Operands;     // as in the usage line: "<squares> | -"
    std::string_view Summary;      // one line for the list of commands
    std::string_view Description;  // what it prints, a few lines
    std::span<const OptionSpec> Options;
    std::string_view Example;      // one or more command lines
};

// String literals joined at compile time, for texts that name a constant.
template <size_t... Sizes>
constexpr auto JoinedText(const char (&... parts)[Sizes]) {
    std::array<char, (Sizes + ...) - sizeof...(Sizes) + 1> joined{};
    size_t at = 0;
    ((std::copy_n(parts, Sizes - 1, joined.begin() + at), at += Sizes - 1), ...);
    return joined;
}

template <size_t Size>
constexpr std::string_view TextOf(const std::array<char, Size>& joined) {
    return {joined.data(), Size - 1};
}

// The options most commands share.
inline constexpr auto DataOptionHelp =
    JoinedText("the folder holding the distance table ", DataFileName, "\n(default: the current folder)");
inline constexpr OptionSpec DataOption{"--data", "DIR", TextOf(DataOptionHelp)};
// --json of the commands that read positions from standard input with -, and
// of those that print one object.
inline constexpr OptionSpec JsonOption{"--json", "", "print JSON instead of text (JSON Lines with - input)"};
inline constexpr OptionSpec JsonObjectOption{"--json", "", "print JSON instead of text"};
// Commands that take "-": each answer is flushed as soon as it is written, so
// that a program can write one position and wait for its answer. Without
// it, answers to a pipe or a file are written in blocks, which is faster.
inline constexpr OptionSpec LineBufferedOption{
    "--line-buffered", "", "with - input, write out each answer at once (for a program that\nwrites one position and waits for its answer)"};
// Commands that read no table take --data all the same, so that scripts can
// pass it to every command; the folder must exist, but is not used.
inline constexpr OptionSpec UnusedDataOption{"--data", "DIR", "accepted as by the other commands; no table is read"};

// Bad input on the command line or in the positions read: status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command could not do its work (no table, a damaged one, a failed
// build or check): status 1.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // The words that are not options, in order.
    std::vector<std::string> Operands;
    bool HelpAsked = false;

    bool Has(std::string_view option) const;
    // The option's last value, if it was given.
    std::optional<std::string> Value(std::string_view option) const;
    // The option's value as a whole number from `least` to `most`, or
    // `otherwise` when it is not given; raises UsageError for anything else.
    int64_t Number(std::string_view option, int64_t least, int64_t most, int64_t otherwise) const;
    // --data's folder: "." when not given. An empty value is refused, so that
    // an unset variable in a script cannot quietly mean the current folder,
    // and so is a folder that does not exist.
    std::filesystem::path DataDirectory() const;
    // The one operand "-": positions are read from standard input.
    bool ReadsStandardInput() const;
    // No operands at all; raises UsageError naming the operands otherwise.
    void ExpectNoOperands() const;

    std::vector<std::pair<std::string, std::optional<std::string>>> Options;
};

// Reads a subcommand's arguments. With -h or --help anywhere, only HelpAsked
// is set. Raises UsageError for an unknown option, a missing value, or a value
// given to a flag.
CommandLine ParseCommandLine(const CommandSpec& spec, const Arguments& args);

// The help of one subcommand: usage, what it does, options, example.
std::string CommandHelp(const CommandSpec& spec);
// Rows of an option form and its help, laid out as one table: the forms in a
// column as wide as the longest, a help's further lines indented under it.
std::string OptionTable(const std::vector<std::pair<std::string, std::string_view>>& rows);

// Echoes a path inside a message: quoted and escaped like QuoteInput, but
// longer and keeping printable UTF-8, so that the table's Cyrillic file name
// stays readable.
std::string QuotePath(const std::filesystem::path& path);

// A count with its noun, singular for one: "1 position", "2 positions".
std::string Counted(int64_t count, std::string_view noun);

// Any message text made safe for one terminal line: control characters and
// invalid UTF-8 escaped, very long texts cut short.
std::string OneLine(std::string_view text, size_t most = 1000);

// Runs a subcommand: reads its command line, prints its help when asked, and
// turns UsageError and CommandFailure into one line on standard error
// ("staircase-cli: NAME: message") with status 2 or 1.
template <typename Body>
int RunCommand(const CommandSpec& spec, const Arguments& args, Body body);

int ReportError(std::string_view command, std::string_view message, int status);
int PrintHelp(const CommandSpec& spec);

template <typename Body>
int RunCommand(const CommandSpec& spec, const Arguments& args, Body body) {
    try {
        const CommandLine line = ParseCommandLine(spec, args);
        if (line.HelpAsked) return PrintHelp(spec);
        return body(line);
    } catch (const UsageError& error) {
        return ReportError(spec.Name, error.what(), 2);
    } catch (const CommandFailure& failure) {
        return ReportError(spec.Name, failure.what(), 1);
    }
}

}  // namespace staircase::cli
