// The list of staircase-cli's subcommands and the texts of the tool as a
// whole: the one table from which the tool dispatches, prints its help, and
// writes its manual page and shell completion.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace staircase::cli {

struct Command {
    int (*Run)(const Arguments& args);
    const CommandSpec& (*Spec)();
};

// Every subcommand, in the order the help lists them.
std::span<const Command> AllCommands();
// The subcommand with that name, or null.
const Command* FindCommand(std::string_view name);
// The names of every subcommand, "help" last: what a mistyped command is
// compared with.
std::span<const std::string_view> CommandNames();

// The tool's version answer, "staircase-cli 1.0", and the options that ask
// for it, as the window takes them too.
std::string VersionText();
inline constexpr std::string_view VersionOptions[] = {"--version", "-V", "-v"};

// The parts of the tool's own help, shared with its manual page.
inline constexpr std::string_view ToolSummary = "the staircase puzzle analyser on the command line";
// The puzzle and the table, one paragraph.
extern const std::string_view ToolDescription;
// How a position is written, with the example that follows it.
extern const std::string_view PositionNotation;
extern const std::string_view PositionExample;
// What - in place of the position does.
extern const std::string_view StandardInputNote;
extern const std::string_view OptionForms;
extern const std::string_view ExitStatus;

// staircase-cli --help: the texts above and one line per command.
std::string ToolHelp();

}  // namespace staircase::cli
