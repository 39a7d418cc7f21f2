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

// The random puzzle's question.
inline constexpr const char* RandomPuzzleTitle = "Случайная задача";
inline constexpr const char* RandomPuzzleQuestion = "Расстояние до дома (от 1 до 16):";
inline constexpr int RandomPuzzleMaxDistance = 16;
// Put before what is wrong with a pasted text.
inline constexpr const char* BadPasteMessage = "В буфере обмена нет позиции.\n";
inline constexpr const char* HelpTitle = "Правила и клавиши";
inline constexpr const char* HelpText =
    "Десять фишек нужно привести в дом, обведённый красным (e8 f8 g8 h8 f7 g7 h7 g6 h6 h5). "
    "Ход: фишка шагает на соседнее пустое поле в любом из восьми направлений или прыгает через "
    "соседнюю фишку на пустое поле за ней; прыжки можно продолжать, и каждый прыжок цепочки уже ход.\n\n"
    "Щелчок по полю ставит или снимает фишку. В заголовке — расстояние до дома, в таблице — все "
    "ходы с числом ходов до дома после них (зелёный — лучший, жёлтый — на один больше, оранжевый — "
    "на два), на фишках — лучший итог их ходов.\n\n"
    "Ctrl+N — начальная позиция, Ctrl+C / Ctrl+V — копировать / вставить позицию, "
    "Ctrl+R — случайная задача, Ctrl+Q — выход.\n"
    "Выбор строки таблицы показывает ход на доске; двойной щелчок или Enter делает его, "
    "пробел — лучший ход, F5 — показать решение (любая клавиша или щелчок остановит).\n"
    "Ctrl+Z — назад, Ctrl+Y или Ctrl+Shift+Z — вперёд.\n"
    "Ctrl+T — тренировка: расстояния скрыты, каждый ход сразу оценивается по базе; ход делается "
    "щелчком по фишке, затем по полю. Ctrl+H — подсказка, Esc — закончить тренировку.";
inline constexpr const char* AboutTitle = "О программе";
inline constexpr const char* AboutText =
    "Лесенка (staircase) %1\n\n"
    "Расстояние до дома для каждой из 254 186 856 позиций десяти фишек.";

}  // namespace staircase
