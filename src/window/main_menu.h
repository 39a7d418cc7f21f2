// The window's menu bar: what the user can do besides pressing the board,
// each with the key that scripts and tests rely on.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QWidget>

namespace staircase {

struct TMainMenu {
    // Позиция
    QAction* StartPosition = nullptr;  // Ctrl+N
    QAction* House = nullptr;
    QAction* Clear = nullptr;
    QAction* Mirror = nullptr;
    QAction* Copy = nullptr;           // Ctrl+C
    QAction* Paste = nullptr;          // Ctrl+V
    QAction* RandomPuzzle = nullptr;   // Ctrl+R
    QAction* Quit = nullptr;           // Ctrl+Q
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
    // Справка
    QAction* Help = nullptr;           // F1
    QAction* About = nullptr;
};

// Fills `bar` with the three menus. The actions belong to `window` and are
// added to it as well, so that their keys work whichever of its widgets has
// the focus.
TMainMenu BuildMainMenu(QMenuBar& bar, QWidget& window);

}  // namespace staircase
