// The exception that ends a build whose stop flag was set.
#pragma once

#include <stdexcept>

namespace staircase {

// Raised when the build's stop flag is set; nothing is left on disk.
class BuildStopped : public std::runtime_error {
public:
    BuildStopped() : std::runtime_error("build stopped") {}
};

}  // namespace staircase
