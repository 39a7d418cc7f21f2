/*
 * Builds the four lines of the build question's detail: file size, time, memory and how to stop.
 * ExpectedBuildSeconds picks the time and BuildCostText words it, and both decide by the same test
 * whether a last build's time can be used.
 */
#include "window/build_cost.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/position_index.h"
#include "window/counted_words.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

constexpr const char* BuildCostFile = QT_TRANSLATE_NOOP("staircase", "Файл базы: %1 МБ.");
constexpr const char* BuildCostLastTime =
    QT_TRANSLATE_NOOP("staircase", "Время: около %1 с (столько занял прошлый расчёт на этом компьютере).");
constexpr const char* BuildCostGuessedTime =
    QT_TRANSLATE_NOOP("staircase", "Время: около %1 с на этом компьютере (ядер процессора: %2).");
constexpr const char* BuildCostMemory = QT_TRANSLATE_NOOP("staircase", "Память: около %1 МБ, пока идёт расчёт.");
constexpr const char* BuildCostStop = QT_TRANSLATE_NOOP("staircase", "Остановить расчёт: Esc или База → Остановить расчёт.");

}  // namespace

int ExpectedBuildSeconds(unsigned cores, std::optional<double> lastBuildSeconds) {
    // A missing or non-positive last time falls back to the guess. A core count of 0 is taken as
    // 1, so nothing is divided by zero; 4 cores give 30 / 4 = 7.5, shown as 8.
    const double seconds =
        lastBuildSeconds && *lastBuildSeconds > 0 ? *lastBuildSeconds : BuildProcessorSeconds / std::max(1u, cores);
    return std::max(1, static_cast<int>(std::ceil(seconds)));
}

// The table takes one byte a position. Adding half a million before the integer division rounds to
// the nearest megabyte: 254,186,856 bytes become 254.
QString BuildCostText(unsigned cores, std::optional<double> lastBuildSeconds) {
    // Megabytes of a million bytes, as the file managers show them.
    const int64_t fileMegabytes = (static_cast<int64_t>(PositionCount) + 500'000) / 1'000'000;
    const QString seconds = NumberText(ExpectedBuildSeconds(cores, lastBuildSeconds));
    QStringList lines{WindowText(BuildCostFile).arg(NumberText(fileMegabytes))};
    // Must stay the same condition as in ExpectedBuildSeconds, or the sentence would name the
    // wrong source for the number.
    if (lastBuildSeconds && *lastBuildSeconds > 0)
        lines << WindowText(BuildCostLastTime).arg(seconds);
    else
        lines << WindowText(BuildCostGuessedTime).arg(seconds, NumberText(std::max(1u, cores)));
    lines << WindowText(BuildCostMemory).arg(NumberText(BuildPeakMegabytes)) << WindowText(BuildCostStop);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace staircase
