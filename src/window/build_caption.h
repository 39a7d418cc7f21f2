// The window's caption while the table is built, and the decimal separator
// of the user's regional settings that its percentage is written with.
// Plain C++, without Qt, so that it is built and tested in every build.
#pragma once

#include <cstdint>
#include <string>

namespace staircase {

// The progress caption "Создание базы (L): P%   T", with the percentage's
// decimal separator given and the elapsed time as H:MM:SS (days not shown);
// `title` takes the place of "Создание базы" in another language.
std::string ProgressCaption(int32_t layer, int32_t reachedCount, double elapsedSeconds,
                            const std::string& decimalSeparator, const std::string& title = "Создание базы");

// The decimal separator of the user's regional settings.
std::string UserDecimalSeparator();

}  // namespace staircase
