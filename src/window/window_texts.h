// The texts the window shows, in UTF-8. They are written in Russian, the
// window's own language; WindowText gives a text in the interface language
// (English comes from the translation files). The texts that never change
// with the language are plain strings.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "study/training.h"

namespace staircase {

// The context of these texts in the translation files.
inline constexpr const char* WindowTextContext = "staircase";

inline QString WindowText(const char* text) { return QCoreApplication::translate(WindowTextContext, text); }

inline constexpr const char* InitialCaption = ":)";
inline constexpr const char* BuildQuestion = QT_TRANSLATE_NOOP("staircase", "Расчитать базу данных?");
// The build question's box keeps these in every language.
inline constexpr const char* ConfirmationTitle = "Confirm";
inline constexpr const char* ConfirmationYes = "Yes";
inline constexpr const char* ConfirmationNo = "No";
inline constexpr const char* PieceCountMessage = QT_TRANSLATE_NOOP("staircase", "Число фишек не равно 10");
// The line below an empty board; %1 is the start position's key.
inline constexpr const char* EmptyBoardHint =
    QT_TRANSLATE_NOOP("staircase", "Щёлкните 10 полей или %1 — начало");
// Shown instead of a distance when no distance table is loaded, so that the
// window never shows a distance that is not true.
inline constexpr const char* NoTableCaption = QT_TRANSLATE_NOOP("staircase", "База данных не загружена");
// The build's progress caption before its layer, percentage and time.
inline constexpr const char* BuildCaptionTitle = QT_TRANSLATE_NOOP("staircase", "Создание базы");
// A build stopped by the user (Esc, База → Остановить расчёт).
inline constexpr const char* BuildStoppedMessage =
    QT_TRANSLATE_NOOP("staircase", "Расчёт базы остановлен; файл базы не записан.");
// Put before the description of what is wrong with the data file.
inline constexpr const char* DamagedFilePrefix = QT_TRANSLATE_NOOP("staircase", "Файл базы данных повреждён.\n");

// Titles of the message boxes, by their kind.
inline constexpr const char* ErrorTitle = QT_TRANSLATE_NOOP("staircase", "Ошибка");
inline constexpr const char* WarningTitle = QT_TRANSLATE_NOOP("staircase", "Внимание");
inline constexpr const char* InformationTitle = QT_TRANSLATE_NOOP("staircase", "Лесенка");
inline constexpr const char* UnknownError = QT_TRANSLATE_NOOP("staircase", "Неизвестная ошибка");

// The random puzzle's question.
inline constexpr const char* RandomPuzzleTitle = QT_TRANSLATE_NOOP("staircase", "Случайная задача");
inline constexpr const char* RandomPuzzleQuestion = QT_TRANSLATE_NOOP("staircase", "Расстояние до дома (от 1 до 16):");
// Said below the question's field while what is typed is no distance.
inline constexpr const char* RandomPuzzleNoDistance = QT_TRANSLATE_NOOP("staircase", "Введите расстояние от 1 до 16.");
inline constexpr const char* RandomPuzzleOutOfRange =
    QT_TRANSLATE_NOOP("staircase", "Расстояния %1 не бывает: оно от 1 до 16.");
// Put before what is wrong with a pasted text.
inline constexpr const char* BadPasteMessage = QT_TRANSLATE_NOOP("staircase", "В буфере обмена нет позиции.\n");
// A pasted record whose move %1, %2, is no move of the position it is played in.
inline constexpr const char* BadRecordMove =
    QT_TRANSLATE_NOOP("staircase", "Ход %1 записи (%2) невозможен в этой позиции; запись показана до него.");

// Files of positions and records: %1 is the file, %2 the line's number
// (from 1) or the system's reason.
inline constexpr const char* FileNotRead = QT_TRANSLATE_NOOP("staircase", "Не удалось прочитать файл %1: %2.");
inline constexpr const char* FileNotWritten = QT_TRANSLATE_NOOP("staircase", "Не удалось записать файл %1: %2.");
inline constexpr const char* FileTooLarge =
    QT_TRANSLATE_NOOP("staircase", "Файл %1 слишком велик: это не позиция и не запись ходов.");
inline constexpr const char* FileNotText =
    QT_TRANSLATE_NOOP("staircase", "Файл %1 не текстовый: это не позиция и не запись ходов.");
// %3: what is wrong with the position.
inline constexpr const char* FileBadPosition = QT_TRANSLATE_NOOP("staircase", "Файл %1, строка %2: это не позиция. %3");
inline constexpr const char* FileBadMove =
    QT_TRANSLATE_NOOP("staircase", "Файл %1, строка %2: «%3» — не ход позиции, в которой он сделан.");
inline constexpr const char* FileMovesNeedTenPieces =
    QT_TRANSLATE_NOOP("staircase", "Файл %1, строка %2: ходы записываются только для позиции из 10 фишек.");

// The table menu's work and what it ends with.
inline constexpr const char* CheckCaption = QT_TRANSLATE_NOOP("staircase", "проверка базы %1 %");
// The counts with their digits grouped, the sizes counted in bytes.
inline constexpr const char* CheckSound = QT_TRANSLATE_NOOP("staircase", "База данных исправна; проверено позиций: %1.");
inline constexpr const char* CheckNotSound = QT_TRANSLATE_NOOP("staircase", "База данных неисправна.");
inline constexpr const char* CheckWrongSize = QT_TRANSLATE_NOOP("staircase", "Размер файла — %1, а должен быть %2.");
// %2 is the greatest distance (MaxTableDistance).
inline constexpr const char* CheckBadBytes = QT_TRANSLATE_NOOP("staircase", "Байтов больше %2: %1.");
inline constexpr const char* CheckGoalNotZero = QT_TRANSLATE_NOOP("staircase", "У дома расстояние не 0.");
inline constexpr const char* CheckZeros = QT_TRANSLATE_NOOP("staircase", "Позиций с расстоянием 0: %1, а должна быть одна, дом.");
inline constexpr const char* CheckMoveProblems = QT_TRANSLATE_NOOP("staircase", "Позиций с неверным расстоянием: %1.");
inline constexpr const char* CheckStopped = QT_TRANSLATE_NOOP("staircase", "Проверка базы остановлена.");
inline constexpr const char* NoTableToCheck = QT_TRANSLATE_NOOP("staircase", "Файла базы данных нет в папке %1.");
inline constexpr const char* FolderNotOpened = QT_TRANSLATE_NOOP("staircase", "Не удалось открыть папку %1.");

inline constexpr const char* HelpTitle = QT_TRANSLATE_NOOP("staircase", "Правила и клавиши");
inline constexpr const char* HelpText = QT_TRANSLATE_NOOP("staircase",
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
    "Ctrl+= и Ctrl+- — крупнее и мельче, Ctrl+0 — обычный размер.\n"
    "Ctrl+T — тренировка: расстояния скрыты, каждый ход сразу оценивается по базе; ход делается "
    "щелчком по фишке (поля, куда она может пойти, отмечены), затем по полю; оценка хода и то, "
    "почему щелчок ничего не сделал, — в строке под доской. Без задачи на доске тренировка "
    "начинается с начальной позиции. Ctrl+H — подсказка, Esc — закончить тренировку.\n"
    "Ход → Запись ходов — сыгранные ходы с оценками, База → Гистограмма расстояний — сколько позиций "
    "на каждом расстоянии (щелчок по столбцу — случайная задача на этом расстоянии).\n"
    "Ctrl+O — открыть позицию или запись ходов из файла (или перетащите файл на окно), Ctrl+S и "
    "Ctrl+Shift+S — сохранить позицию и запись. В тренировке фишку можно перетащить на её поле. "
    "Вид → Анимация ходов включает и выключает движение фишек. Esc останавливает расчёт базы.");
inline constexpr const char* AboutTitle = QT_TRANSLATE_NOOP("staircase", "О программе");
inline constexpr const char* AboutText = QT_TRANSLATE_NOOP("staircase",
    "Лесенка (staircase) %1\n\n"
    "Расстояние до дома для каждой из 254 186 856 позиций десяти фишек.");

}  // namespace staircase
