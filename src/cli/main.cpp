// staircase-cli: the command-line face of the staircase analyser. It reads the
// subcommand name and hands the remaining arguments to that subcommand.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "model/quoted_input.h"

namespace {

using namespace staircase::cli;

constexpr const char* About = R"(staircase-cli - the staircase puzzle analyser on the command line

Ten identical pieces stand on the 36 squares c3..h8 and are to be brought
into the house e8 f8 g8 h8 f7 g7 h7 g6 h6 h5. A move steps one piece to an
adjacent empty square in any of the eight directions, or jumps it over an
adjacent piece onto the empty square beyond; every single jump of a chain is
a complete move. The distance table holds, for every one of the 254,186,856
placements, the least number of moves into the house.

Usage: staircase-cli <command> [arguments]
       staircase-cli <command> --help     the command's options and an example
       staircase-cli --version

A position is written as its ten square names, in any order, separated by
spaces and/or commas, in either case, as one argument or several:
  "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"   or   c3,d3,e3,f3,c4,d4,e4,c5,d5,c6
With - in its place, index, position, moves, analyse and solve read one
position (or index) per line from standard input.

Commands:
)";

constexpr const char* ExitStatus = R"(
Options take their value as --name VALUE or --name=VALUE.
Exit status: 0 done, 1 missing or damaged table, failed check, build or
output, 2 bad input (with a one-line message on standard error).
)";

using Runner = int (*)(const Arguments&);

struct Command {
    Runner run;
    const CommandSpec& (*spec)();
};

constexpr Command Commands[] = {
    {RunIndex, IndexCommand},     {RunPosition, PositionCommand}, {RunMoves, MovesCommand},
    {RunBuild, BuildCommand},     {RunAnalyse, AnalyseCommand},   {RunSolve, SolveCommand},
    {RunVerify, VerifyCommand},   {RunRandom, RandomCommand},     {RunStats, StatsCommand},
    {RunGrade, GradeCommand},
};

const Command* FindCommand(std::string_view name) {
    for (const Command& command : Commands)
        if (command.spec().Name == name) return &command;
    return nullptr;
}

std::string ToolHelp() {
    std::string text = About;
    for (const Command& command : Commands) {
        const CommandSpec& spec = command.spec();
        std::string name = "  " + std::string(spec.Name) + " ";
        name.resize(12, ' ');
        text += name + std::string(spec.Summary) + "\n";
    }
    return text + ExitStatus;
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "staircase-cli: missing command (try staircase-cli --help)\n";
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || (name == "help" && argc == 2)) {
        std::cout << ToolHelp();
        return 0;
    }
    if (name == "--version") {
        std::cout << "staircase-cli " STAIRCASE_VERSION "\n";
        return 0;
    }
    if (name == "help") {
        if (const Command* command = FindCommand(argv[2])) return PrintHelp(command->spec());
        std::cerr << "staircase-cli: help: unknown command " << staircase::QuoteInput(argv[2]) << '\n';
        return 2;
    }
    if (const Command* command = FindCommand(name)) return command->run(Arguments(argv + 2, argv + argc));
    std::cerr << "staircase-cli: unknown command " << staircase::QuoteInput(name)
              << " (try staircase-cli --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe ends the tool the usual way, by SIGPIPE (status 141 in a
    // shell), even when the parent left the signal ignored: nothing is printed
    // and no half-finished work goes on.
    std::signal(SIGPIPE, SIG_DFL);
    const int status = Run(argc, argv);
    // A full disk must not pass for a finished command. The commands stop
    // writing at the first failure and leave the one report to this place.
    std::cout.flush();
    if (!std::cout) {
        const int error = errno;
        if (error != EPIPE)
            std::cerr << "staircase-cli: cannot write to standard output: " << std::strerror(error) << '\n';
        return status == 0 ? 1 : status;
    }
    return status;
}
