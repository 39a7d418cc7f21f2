// The subcommands that work on the numbering and the moves alone, without the
// distance table: index, position and moves.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "model/position_text.h"
#include "database/analysis.h"
#include "model/position_index.h"
#include "moves/move_generator.h"

namespace staircase::cli {
namespace {

// Bad input ends a subcommand with one line on standard error and status 2,
// before anything is written to standard output.
int RejectInput(const std::string& message) {
    std::cerr << "staircase-cli: " << message << '\n';
    return 2;
}

// The squares may come as one argument or spread over several, so all the
// arguments together are read as one text.
std::string JoinedArguments(const Arguments& args) {
    std::string text;
    for (const std::string& arg : args) text += arg + ' ';
    return text;
}

}  // namespace

int RunIndex(const Arguments& args) {
    if (args.empty()) return RejectInput("index: missing argument: the ten squares of a position");
    try {
        const TPosition position = ParsePosition(JoinedArguments(args));
        std::cout << PositionToIndex(position) << '\n';
        return 0;
    } catch (const InputError& error) {
        return RejectInput(std::string("index: ") + error.what());
    }
}

int RunPosition(const Arguments& args) {
    if (args.empty()) return RejectInput("position: missing argument: an index");
    if (args.size() > 1) return RejectInput("position: one index expected, " + std::to_string(args.size()) + " arguments given");
    try {
        TPosition position;
        IndexToPosition(ParseIndex(args[0]), position);
        std::cout << FormatPosition(position) << '\n';
        return 0;
    } catch (const InputError& error) {
        return RejectInput(std::string("position: ") + error.what());
    }
}

int RunMoves(const Arguments& args) {
    if (args.empty()) return RejectInput("moves: missing argument: the ten squares of a position");
    TPosition position;
    try {
        position = ParsePosition(JoinedArguments(args));
    } catch (const InputError& error) {
        return RejectInput(std::string("moves: ") + error.what());
    }

    std::string lines;
    for (const TPosition& successor : GenerateMoves(position))
        lines += MoveText(position, successor) + ' ' + std::to_string(PositionToIndex(successor)) + '\n';
    std::cout << lines;
    return 0;
}

}  // namespace staircase::cli
