// staircase-cli: the command-line face of the staircase analyser. It reads the
// subcommand name and hands the remaining arguments to that subcommand.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

#include "cli/commands.h"

namespace {

constexpr const char* Help = R"(staircase-cli - the staircase puzzle analyser on the command line

Ten identical pieces stand on the 36 squares c3..h8 and are to be brought
into the house e8 f8 g8 h8 f7 g7 h7 g6 h6 h5. A move steps one piece to an
adjacent empty square in any of the eight directions, or jumps it over an
adjacent piece onto the empty square beyond; every single jump of a chain is
a complete move. The distance table holds, for every one of the 254,186,856
placements, the least number of moves into the house.

Usage: staircase-cli <command> [arguments]

A position is written as its ten square names, in any order, separated by
spaces and/or commas, in either case, as one argument or several:
  "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"   or   c3,d3,e3,f3,c4,d4,e4,c5,d5,c6

Commands:
  index <squares>          print the position's index (0..254186855)
  position <index>         print the ten squares of the position with that
                           index, in ascending order
  moves <squares>          print every successor in the move generator's
                           order: move text (square left, square reached,
                           e.g. c3e5), a space, the successor's index
  build [--data DIR] [--threads N] [--force]
                           build the distance table into DIR (default: the
                           current directory) and print the layer statistics
  analyse <squares> [--data DIR] [--json]
                           print the position's distance, every move with its
                           total best first, and each piece's best total
  solve <squares> [--data DIR]
                           print an optimal sequence of moves into the house
  verify [--data DIR] [--sample N]
                           check that a distance table is sound
  --help                   print this text

Exit status: 0 done, 1 missing or damaged table, failed check or failed
output, 2 bad input (with a one-line message on standard error).
)";

using Runner = int (*)(const staircase::cli::Arguments&);

struct Command {
    std::string_view name;
    Runner run;
};

constexpr Command Commands[] = {
    {"index", staircase::cli::RunIndex},       {"position", staircase::cli::RunPosition},
    {"moves", staircase::cli::RunMoves},       {"build", staircase::cli::RunBuild},
    {"analyse", staircase::cli::RunAnalyse},   {"solve", staircase::cli::RunSolve},
    {"verify", staircase::cli::RunVerify},
};

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "staircase-cli: missing command (try staircase-cli --help)\n";
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << Help;
        return 0;
    }
    for (const Command& command : Commands) {
        if (command.name == name) return command.run(staircase::cli::Arguments(argv + 2, argv + argc));
    }
    std::cerr << "staircase-cli: unknown command \"" << name << "\" (try staircase-cli --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // A full disk or a closed pipe must not pass for a finished command.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "staircase-cli: cannot write to standard output: " << std::strerror(errno) << '\n';
        return status == 0 ? 1 : status;
    }
    return status;
}
