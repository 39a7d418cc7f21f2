// Writes the manual page staircase-cli(6) to standard output; run by the
// build, so that the page is made from the tool's own command table.
#include <iostream>

#include "cli/manual_page.h"

int main() {
    std::cout << staircase::cli::ManualPage();
    return std::cout.flush() ? 0 : 1;
}
