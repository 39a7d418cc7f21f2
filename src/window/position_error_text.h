// What is wrong with a pasted position, worded by the window in the
// interface language from the parser's error data.
#pragma once

#include <QString>

#include "model/position_error.h"

namespace staircase {

QString PositionErrorText(const PositionError& error);

}  // namespace staircase
