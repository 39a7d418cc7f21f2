// The texts of the distances chart, in UTF-8, in the window's own language;
// WindowText gives them in the interface language.
#pragma once

#include <QCoreApplication>

namespace staircase {

inline constexpr const char* ChartTitle = QT_TRANSLATE_NOOP("staircase", "Позиции по расстояниям");
inline constexpr const char* ChartNeedsTable = QT_TRANSLATE_NOOP("staircase", "Для графика нужна загруженная база данных.");
inline constexpr const char* ChartCounting = QT_TRANSLATE_NOOP("staircase", "Позиции считаются по базе…");
inline constexpr const char* ChartTotal = QT_TRANSLATE_NOOP("staircase", "Всего позиций: %1.");
// Added to the total when the shown position's bar is coloured.
inline constexpr const char* ChartShownDistance =
    QT_TRANSLATE_NOOP("staircase", "Другим цветом — расстояние показанной позиции, %1.");
inline constexpr const char* ChartDistanceAxis = QT_TRANSLATE_NOOP("staircase", "Расстояние до дома");
inline constexpr const char* ChartCountAxis = QT_TRANSLATE_NOOP("staircase", "Позиций");
// The tooltip of a bar: its distance and its exact count of positions,
// counted ("1 позиция", "5 позиций").
inline constexpr const char* ChartBarTip = QT_TRANSLATE_NOOP("staircase", "Расстояние %1: %2");
inline constexpr const char* ChartLogarithmic = QT_TRANSLATE_NOOP("staircase", "Логарифмическая шкала");
inline constexpr const char* ChartCopy = QT_TRANSLATE_NOOP("staircase", "Копировать");
inline constexpr const char* ChartClose = QT_TRANSLATE_NOOP("staircase", "Закрыть");
inline constexpr const char* ChartDistanceColumn = QT_TRANSLATE_NOOP("staircase", "Расстояние");
inline constexpr const char* ChartCountColumn = QT_TRANSLATE_NOOP("staircase", "Позиций");

}  // namespace staircase
