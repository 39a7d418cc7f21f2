#include <iostream>

#include "cli/commands.h"

int main() {
    std::cerr << "staircase-cli: not yet\n";
    return 2;
}
