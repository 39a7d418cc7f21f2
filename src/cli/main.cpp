// staircase-cli: the command-line face of the staircase analyser. It reads the
// subcommand name and hands the remaining arguments to that subcommand.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/nearest_name.h"
#include "model/quoted_input.h"

namespace {

using namespace staircase::cli;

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
    if (std::find(std::begin(VersionOptions), std::end(VersionOptions), name) != std::end(VersionOptions)) {
        std::cout << VersionText();
        return 0;
    }
    if (name == "help") {
        if (const Command* command = FindCommand(argv[2])) return PrintHelp(command->Spec());
        std::cerr << "staircase-cli: help: unknown command " << staircase::QuoteInput(argv[2])
                  << DidYouMean(argv[2], CommandNames()) << '\n';
        return 2;
    }
    if (const Command* command = FindCommand(name)) return command->Run(Arguments(argv + 2, argv + argc));
    const std::string hint = DidYouMean(name, CommandNames());
    std::cerr << "staircase-cli: unknown command " << staircase::QuoteInput(name)
              << (hint.empty() ? " (try staircase-cli --help)" : hint) << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe ends the tool the usual way, by SIGPIPE (status 141 in a
    // shell), even when the parent left the signal ignored: nothing is printed
    // and no half-finished work goes on.
    std::signal(SIGPIPE, SIG_DFL);
    // The standard streams buffer on their own instead of going through C's
    // stdio character by character: many positions are read from standard
    // input and their answers written out in blocks. Nothing in the tool
    // uses C's stdio on standard input or output.
    std::ios::sync_with_stdio(false);
    HoldClosedStandardInput();
    // The commands turn their own failures into one line and a status; this
    // is the last stop for anything they did not foresee, so that it too ends
    // in one line and status 1 instead of an abort and a core file.
    int status = 1;
    try {
        status = Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "staircase-cli: not enough memory\n";
    } catch (const std::exception& failure) {
        std::cerr << "staircase-cli: " << OneLine(failure.what()) << '\n';
    } catch (...) {
        std::cerr << "staircase-cli: an unexpected failure\n";
    }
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
