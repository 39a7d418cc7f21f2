#include "window/main_menu.h"

#include <QKeySequence>
#include <QList>
#include <QMenu>

namespace staircase {

namespace {

QAction* AddAction(QMenu& menu, QWidget& window, const char* text, const QList<QKeySequence>& keys = {}) {
    auto* action = new QAction(QString::fromUtf8(text), &window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    menu.addAction(action);
    window.addAction(action);
    return action;
}

}  // namespace

TMainMenu BuildMainMenu(QMenuBar& bar, QWidget& window) {
    TMainMenu menu;

    QMenu* position = bar.addMenu(QString::fromUtf8("&Позиция"));
    menu.StartPosition = AddAction(*position, window, "&Начальная позиция", {QKeySequence(Qt::CTRL | Qt::Key_N)});
    menu.House = AddAction(*position, window, "&Дом");
    menu.Clear = AddAction(*position, window, "&Очистить");
    menu.Mirror = AddAction(*position, window, "Отр&азить");
    position->addSeparator();
    menu.Copy = AddAction(*position, window, "&Копировать", {QKeySequence(Qt::CTRL | Qt::Key_C)});
    menu.Paste = AddAction(*position, window, "&Вставить", {QKeySequence(Qt::CTRL | Qt::Key_V)});
    position->addSeparator();
    menu.RandomPuzzle = AddAction(*position, window, "&Случайная задача...", {QKeySequence(Qt::CTRL | Qt::Key_R)});
    position->addSeparator();
    menu.Quit = AddAction(*position, window, "В&ыход", {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu* move = bar.addMenu(QString::fromUtf8("&Ход"));
    menu.Undo = AddAction(*move, window, "&Назад", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    menu.Redo = AddAction(*move, window, "&Вперёд",
                          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    move->addSeparator();
    menu.BestMove = AddAction(*move, window, "&Лучший ход", {QKeySequence(Qt::Key_Space)});
    menu.BestLine = AddAction(*move, window, "&Показать решение", {QKeySequence(Qt::Key_F5)});
    menu.PlaySelected = AddAction(*move, window, "&Сделать выбранный ход",
                                  {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    move->addSeparator();
    menu.Training = AddAction(*move, window, "&Тренировка", {QKeySequence(Qt::CTRL | Qt::Key_T)});
    menu.RandomTraining = AddAction(*move, window, "Тренировка со &случайной позиции...");
    menu.Hint = AddAction(*move, window, "&Подсказка", {QKeySequence(Qt::CTRL | Qt::Key_H)});
    menu.StopTraining = AddAction(*move, window, "&Закончить тренировку", {QKeySequence(Qt::Key_Escape)});
    menu.TrainingScores = AddAction(*move, window, "Статистика &тренировок");

    QMenu* help = bar.addMenu(QString::fromUtf8("&Справка"));
    menu.Help = AddAction(*help, window, "&Правила и клавиши", {QKeySequence(Qt::Key_F1)});
    menu.About = AddAction(*help, window, "&О программе");
    return menu;
}

}  // namespace staircase
