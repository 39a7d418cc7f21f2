// Shell completion for staircase-cli, written from the same command table as
// its help: the commands, each command's options (a folder for --data), and
// square names where a position is expected.
#pragma once

#include <string>

namespace staircase::cli {

// A script for bash: sourced, it completes staircase-cli's command line.
std::string BashCompletion();

// A completion function for zsh, for a file _staircase-cli on $fpath.
std::string ZshCompletion();

}  // namespace staircase::cli
