#include <iostream>
#include <string_view>

#include "cli/commands.h"

namespace {

struct Command {
    std::string_view name;
    int (*run)(const staircase::cli::Arguments&);
};

constexpr Command Commands[] = {
    {"index", staircase::cli::RunIndex},     {"position", staircase::cli::RunPosition},
    {"moves", staircase::cli::RunMoves},     {"build", staircase::cli::RunBuild},
    {"analyse", staircase::cli::RunAnalyse}, {"solve", staircase::cli::RunSolve},
    {"verify", staircase::cli::RunVerify},
};

}  // namespace

int main(int argc, char** argv) {
    std::cerr << "staircase-cli: not yet\n";
    (void)argc; (void)argv; (void)Commands;
    return 2;
}
