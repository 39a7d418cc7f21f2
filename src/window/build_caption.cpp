#include "window/build_caption.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cstdio>

#include "model/position_index.h"

namespace staircase {

std::string ProgressCaption(int32_t layer, int32_t reachedCount, double elapsedSeconds,
                            const std::string& decimalSeparator, const std::string& title) {
    // to_chars ignores the process's locale, so the separator is exactly the
    // one given, whatever the program set its locale to.
    const double percent = static_cast<double>(reachedCount) / PositionCount * 100;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2);
    std::string number(digits, written.ptr);
    number.replace(number.find('.'), 1, decimalSeparator);

    // A time of day: whole days do not show, and parts of a second are cut off.
    const int64_t seconds = elapsedSeconds > 0 ? static_cast<int64_t>(elapsedSeconds) % 86'400 : 0;
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));

    return title + " (" + std::to_string(layer) + "): " + number + "%   " + time;
}

std::string UserDecimalSeparator() {
    // The numeric conventions the environment asks for (LC_ALL, LC_NUMERIC or
    // LANG), without changing the locale of the running program.
    locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return ".";
    std::string separator = ::nl_langinfo_l(RADIXCHAR, user);
    ::freelocale(user);
    return separator.empty() ? "." : separator;
}

}  // namespace staircase
