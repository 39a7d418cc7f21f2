// completion bash|zsh: prints the shell completion script made from the
// command table.
#include <iostream>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/completion_script.h"
#include "model/quoted_input.h"

namespace staircase::cli {

namespace {

// The empty braces are the option list: this command takes no options, not even a data folder, as
// the script does not depend on a table.
constexpr CommandSpec CompletionSpec{
    "completion", "bash | zsh", "print a shell completion script for staircase-cli",
    "Prints a script that completes staircase-cli's commands, options, folders\n"
    "after --data and square names on the command line of the shell named.\n"
    "Installed packages put it where bash-completion and zsh find it; by hand,\n"
    "source it from ~/.bashrc, or save the zsh one as _staircase-cli in a folder\n"
    "on $fpath.\n",
    {},
    "  source <(staircase-cli completion bash)\n"};

}  // namespace

const CommandSpec& CompletionCommand() { return CompletionSpec; }

int RunCompletion(const Arguments& args) {
    return RunCommand(CompletionSpec, args, [](const CommandLine& line) {
        // Catches both a missing shell and more than one, so the index 0 below is valid.
        if (line.Operands.size() != 1) throw UsageError("one shell expected: bash or zsh");
        const std::string& shell = line.Operands[0];
        // The name must match exactly: "Bash" or "/bin/bash" ends in the usage error below.
        if (shell == "bash") {
            Write(BashCompletion());
        } else if (shell == "zsh") {
            Write(ZshCompletion());
        } else {
            throw UsageError("no completion for the shell " + QuoteInput(shell) + " (bash or zsh)");
        }
        // Reached only once a script has been written; both usage errors are thrown before any
        // output, so a refused call prints no part of a script.
        return 0;
    });
}

}  // namespace staircase::cli
