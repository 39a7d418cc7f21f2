// The texts the window shows, in UTF-8.
#pragma once

namespace staircase {

inline constexpr const char* InitialCaption = ":)";
inline constexpr const char* BuildQuestion = "Расчитать базу данных?";
inline constexpr const char* ConfirmationTitle = "Confirm";
inline constexpr const char* PieceCountMessage = "Число фишек не равно 10";
// Shown instead of a distance when no distance table is loaded, so that the
// window never shows a distance that is not true.
inline constexpr const char* NoTableCaption = "База данных не загружена";
// Put before the description of what is wrong with the data file.
inline constexpr const char* DamagedFilePrefix = "Файл базы данных повреждён.\n";

}  // namespace staircase
