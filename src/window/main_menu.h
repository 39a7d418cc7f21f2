// The window's menu bar: what the user can do besides pressing the board,
// each with the key that scripts and tests rely on.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <array>

namespace staircase {

struct TMainMenu {
    // Файл
    QAction* Open = nullptr;           // Ctrl+O
    QAction* SavePosition = nullptr;   // Ctrl+S
    QAction* SaveRecord = nullptr;     // Ctrl+Shift+S
    QMenu* RecentFiles = nullptr;      // filled by the window's files
    QAction* Quit = nullptr;           // Ctrl+Q
    // Позиция
    QAction* StartPosition = nullptr;  // Ctrl+N
    QAction* House = nullptr;
    QAction* Clear = nullptr;
    QAction* Mirror = nullptr;
    QAction* Copy = nullptr;           // Ctrl+C
    QAction* Paste = nullptr;          // Ctrl+V
    QAction* RandomPuzzle = nullptr;   // Ctrl+R
    // Ход
    QAction* Undo = nullptr;           // Ctrl+Z
    QAction* Redo = nullptr;           // Ctrl+Y, Ctrl+Shift+Z
    QAction* BestMove = nullptr;       // Space
    QAction* BestLine = nullptr;       // F5
    QAction* PlaySelected = nullptr;   // Enter
    QAction* Training = nullptr;       // Ctrl+T
    QAction* RandomTraining = nullptr;
    QAction* Hint = nullptr;           // Ctrl+H
    QAction* StopTraining = nullptr;   // Esc
    QAction* TrainingScores = nullptr;
    // Вид
    QAction* ZoomIn = nullptr;         // Ctrl+=
    QAction* ZoomOut = nullptr;        // Ctrl+-
    QAction* ZoomReset = nullptr;      // Ctrl+0
    std::array<QAction*, 3> Zoom{};    // 100, 150 and 200 %, one checked
    QAction* Animation = nullptr;      // checkable: played moves slide
    QAction* Russian = nullptr;
    QAction* English = nullptr;
    // База
    QAction* BuildTable = nullptr;
    QAction* StopBuild = nullptr;      // Esc while the table is built
    QAction* ReloadTable = nullptr;
    QAction* CheckTable = nullptr;
    QAction* StopCheck = nullptr;
    QAction* OpenTableFolder = nullptr;
    QAction* DistanceChart = nullptr;
    QAction* Record = nullptr;         // checkable: the record panel shown
    QAction* CopyRecord = nullptr;
    // Справка
    QAction* Help = nullptr;           // F1
    QAction* About = nullptr;
};

// The zoom levels of the window, in per cent, smallest first.
inline constexpr std::array<int, 3> ZoomLevels{100, 150, 200};
// The zoom level `step` levels above (or below, when negative) `percent`,
// the largest or smallest one at most.
int NextZoom(int percent, int step);

// Fills `bar` with the menus. The actions belong to `window` and are added
// to it as well, so that their keys work whichever of its widgets has the
// focus.
TMainMenu BuildMainMenu(QMenuBar& bar, QWidget& window);

// Gives the menus and actions of `bar` their texts in the interface language.
void TranslateMainMenu(QMenuBar& bar);

// Gives an action of the menus another text (a QT_TRANSLATE_NOOP of the
// "Menu" context), kept through changes of the language.
void SetMenuText(QAction& action, const char* text);

// The texts of the chart's item, with and without a table to count.
inline constexpr const char* DistanceChartItem = QT_TRANSLATE_NOOP("Menu", "&Гистограмма расстояний...");
inline constexpr const char* DistanceChartNeedsTableItem =
    QT_TRANSLATE_NOOP("Menu", "&Гистограмма расстояний (нужна база)");

}  // namespace staircase
