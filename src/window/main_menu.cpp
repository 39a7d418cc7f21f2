/*
 * Builds the menu bar and keeps its wording in step with the interface language. BuildMainMenu
 * creates the translatable items without visible text, storing each source string as a property on
 * its action; one walk over the bar at the end fills in the texts. TranslateMainMenu repeats that
 * walk after a language change, and SetMenuText swaps the source string of a single item. Items
 * without the property, such as separators, zoom levels and language names, are passed over. What
 * an item does when triggered is left to the caller, who gets the actions in TMainMenu.
 */
#include "window/main_menu.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>

namespace staircase {

namespace {

// Every text of the menus is kept on its action, in the window's own
// language, and translated whenever the language changes.
constexpr const char* SourceText = "staircaseSourceText";


// The action stays blank until TranslateActions runs over it. The window is its parent and deletes
// it, since adding an action to a menu does not hand over ownership.
QAction* AddAction(QMenu& menu, QWidget& window, const char* text, const QList<QKeySequence>& keys = {}) {
    auto* action = new QAction(&window);
    action->setProperty(SourceText, QByteArray(text));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    menu.addAction(action);
    window.addAction(action);
    return action;
}

// The source string goes on the menu's own action: that is what bar.actions() lists, and setting
// its text sets the menu's title.
QMenu* AddMenu(QMenuBar& bar, const char* text) {
    QMenu* menu = bar.addMenu(QString());
    menu->menuAction()->setProperty(SourceText, QByteArray(text));
    return menu;
}

QMenu* AddSubmenu(QMenu& parent, const char* text) {
    QMenu* menu = parent.addMenu(QString());
    menu->menuAction()->setProperty(SourceText, QByteArray(text));
    return menu;
}

// A checkable action among others of which one is checked; its text is the
// same in every language.
QAction* AddChoice(QMenu& menu, QActionGroup& group, const QString& text, const QList<QKeySequence>& keys = {}) {
    // A QActionGroup given as parent takes the action in at once, and a group is exclusive by
    // default, so checking one choice unchecks the others. With no source property set, the text
    // survives translation unchanged.
    auto* action = new QAction(text, &group);
    action->setCheckable(true);
    action->setShortcuts(keys);
    menu.addAction(action);
    return action;
}

// The window's own keys for an action, which the menu shows as it always
// has, followed by the platform's standard keys for it that are not among
// them (Ctrl+Insert for copying on X11, say).
QList<QKeySequence> OwnAndStandardKeys(const QList<QKeySequence>& own, QKeySequence::StandardKey standard) {
    // The window's keys stay in front because a menu displays the first of an action's shortcuts.
    // With own {Ctrl+Z} and a platform listing Ctrl+Z and Alt+Backspace, the result is Ctrl+Z,
    // Alt+Backspace.
    QList<QKeySequence> keys = own;
    for (const QKeySequence& key : QKeySequence::keyBindings(standard))
        if (!keys.contains(key)) keys.append(key);
    return keys;
}

void TranslateActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        const QByteArray source = action->property(SourceText).toByteArray();
        // Translation starts from the stored source, not from the text on show, so the language
        // can be switched back and forth. Where no translator knows the string, translate returns
        // it as it is, in Russian.
        if (!source.isEmpty()) action->setText(QCoreApplication::translate("Menu", source.constData()));
        // A submenu's action carries its own title and also leads to the items inside, so both are
        // handled, to any depth.
        if (QMenu* submenu = action->menu()) TranslateActions(submenu->actions());
    }
}

}  // namespace

TMainMenu BuildMainMenu(QMenuBar& bar, QWidget& window) {
    TMainMenu menu;

    // QT_TRANSLATE_NOOP only marks the string for the translation tools and yields it unchanged.
    // Its context must stay "Menu", the one TranslateActions looks up.
    QMenu* file = AddMenu(bar, QT_TRANSLATE_NOOP("Menu", "&Файл"));
    menu.Open = AddAction(*file, window, QT_TRANSLATE_NOOP("Menu", "&Открыть..."), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_O)}, QKeySequence::Open));
    menu.SavePosition = AddAction(*file, window, QT_TRANSLATE_NOOP("Menu", "&Сохранить позицию..."), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_S)}, QKeySequence::Save));
    menu.SaveRecord = AddAction(*file, window, QT_TRANSLATE_NOOP("Menu", "Сохранить &запись ходов..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    // Created empty; entries added without the source property keep their text when the language
    // changes.
    menu.RecentFiles = AddSubmenu(*file, QT_TRANSLATE_NOOP("Menu", "&Недавние файлы"));
    file->addSeparator();
    menu.Quit = AddAction(*file, window, QT_TRANSLATE_NOOP("Menu", "В&ыход"), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_Q)}, QKeySequence::Quit));

    QMenu* position = AddMenu(bar, QT_TRANSLATE_NOOP("Menu", "&Позиция"));
    menu.StartPosition = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "&Начальная позиция"), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    menu.House = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "&Дом"));
    menu.Clear = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "&Очистить"));
    menu.Mirror = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "Отр&азить"));
    position->addSeparator();
    menu.Copy = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "&Копировать"), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_C)}, QKeySequence::Copy));
    menu.Paste = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "&Вставить"), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_V)}, QKeySequence::Paste));
    position->addSeparator();
    menu.RandomPuzzle = AddAction(*position, window, QT_TRANSLATE_NOOP("Menu", "&Случайная задача..."), {QKeySequence(Qt::CTRL | Qt::Key_R)});

    QMenu* move = AddMenu(bar, QT_TRANSLATE_NOOP("Menu", "&Ход"));
    menu.Undo = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Назад"), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_Z)}, QKeySequence::Undo));
    // Where the platform's own key is Ctrl+Shift+Z, it is already in the list and is not added
    // twice; Ctrl+Y remains the key shown.
    menu.Redo = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Вперёд"),
                          OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                                             QKeySequence::Redo));
    move->addSeparator();
    menu.BestMove = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Лучший ход"), {QKeySequence(Qt::Key_Space)});
    menu.BestLine = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Показать решение"), {QKeySequence(Qt::Key_F5)});
    // Qt tells the main Return key from the keypad's Enter, so both are listed.
    menu.PlaySelected = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Сделать выбранный ход"),
                                  {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    move->addSeparator();
    menu.Training = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Тренировка"), {QKeySequence(Qt::CTRL | Qt::Key_T)});
    menu.RandomTraining = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "Тренировка со &случайной позиции..."));
    menu.Hint = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Подсказка"), {QKeySequence(Qt::CTRL | Qt::Key_H)});
    // Qt triggers neither of two enabled actions that share a key in one window, so this one and
    // StopBuild must not be enabled together.
    menu.StopTraining = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Закончить тренировку"), {QKeySequence(Qt::Key_Escape)});
    menu.TrainingScores = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "Статистика &тренировок"));
    move->addSeparator();
    menu.Record = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Запись ходов"));
    menu.Record->setCheckable(true);
    menu.CopyRecord = AddAction(*move, window, QT_TRANSLATE_NOOP("Menu", "&Копировать запись"));

    QMenu* view = AddMenu(bar, QT_TRANSLATE_NOOP("Menu", "&Вид"));
    // Ctrl+= is Ctrl and the key that carries + on most keyboards; Ctrl++
    // (the keypad's, or with Shift) works too.
    menu.ZoomIn = AddAction(*view, window, QT_TRANSLATE_NOOP("Menu", "&Крупнее"),
                            OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
                                               QKeySequence::ZoomIn));
    menu.ZoomOut = AddAction(*view, window, QT_TRANSLATE_NOOP("Menu", "&Мельче"), OwnAndStandardKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, QKeySequence::ZoomOut));
    menu.ZoomReset = AddAction(*view, window, QT_TRANSLATE_NOOP("Menu", "&Обычный размер"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    QMenu* zoom = AddSubmenu(*view, QT_TRANSLATE_NOOP("Menu", "&Масштаб"));
    auto* zoomGroup = new QActionGroup(&window);
    // Zoom[k] belongs to ZoomLevels[k], so k = 1 gives "150 %". The two arrays must keep the same
    // length. No level is checked here; that is left to the caller.
    for (size_t k = 0; k < ZoomLevels.size(); ++k)
        menu.Zoom[k] = AddChoice(*zoom, *zoomGroup, QStringLiteral("%1 %").arg(ZoomLevels[k]));
    view->addSeparator();
    menu.Animation = AddAction(*view, window, QT_TRANSLATE_NOOP("Menu", "&Анимация ходов"));
    menu.Animation->setCheckable(true);
    QMenu* language = AddSubmenu(*view, QT_TRANSLATE_NOOP("Menu", "&Язык"));
    // A group apart from the zoom's: in a shared one, choosing a language would uncheck the zoom
    // level.
    auto* languageGroup = new QActionGroup(&window);
    // Each language is named in itself, so that it can be found whichever is shown.
    menu.Russian = AddChoice(*language, *languageGroup, QStringLiteral("Русский"));
    menu.English = AddChoice(*language, *languageGroup, QStringLiteral("English"));

    QMenu* table = AddMenu(bar, QT_TRANSLATE_NOOP("Menu", "&База"));
    menu.BuildTable = AddAction(*table, window, QT_TRANSLATE_NOOP("Menu", "&Рассчитать базу"));
    // Esc is training's too; the two are never on at once (a build ends a
    // training, and none starts while the table is built).
    menu.StopBuild = AddAction(*table, window, QT_TRANSLATE_NOOP("Menu", "О&становить расчёт"), {QKeySequence(Qt::Key_Escape)});
    menu.ReloadTable = AddAction(*table, window, QT_TRANSLATE_NOOP("Menu", "&Загрузить заново"));
    table->addSeparator();
    menu.CheckTable = AddAction(*table, window, QT_TRANSLATE_NOOP("Menu", "&Проверить базу"));
    menu.StopCheck = AddAction(*table, window, QT_TRANSLATE_NOOP("Menu", "&Остановить проверку"));
    table->addSeparator();
    menu.OpenTableFolder = AddAction(*table, window, QT_TRANSLATE_NOOP("Menu", "&Открыть папку базы"));
    table->addSeparator();
    // The string is marked for translation in the header, where its counterpart for a missing
    // table stands; SetMenuText can exchange the two.
    menu.DistanceChart = AddAction(*table, window, DistanceChartItem);

    QMenu* help = AddMenu(bar, QT_TRANSLATE_NOOP("Menu", "&Справка"));
    menu.Help = AddAction(*help, window, QT_TRANSLATE_NOOP("Menu", "&Правила и клавиши"), OwnAndStandardKeys({QKeySequence(Qt::Key_F1)}, QKeySequence::HelpContents));
    menu.About = AddAction(*help, window, QT_TRANSLATE_NOOP("Menu", "&О программе"));

    // Must come after the last item is added, as the walk reaches only what is already in the bar.
    TranslateMainMenu(bar);
    return menu;
}

// The new language's translators have to be installed before this call, or the walk fetches the
// previous texts again.
void TranslateMainMenu(QMenuBar& bar) { TranslateActions(bar.actions()); }

void SetMenuText(QAction& action, const char* text) {
    // Compares the characters, not the pointers, so repeating the current text costs no new
    // lookup.
    if (action.property(SourceText).toByteArray() == text) return;
    // Stored before translating, because TranslateActions reads the text from this property.
    action.setProperty(SourceText, QByteArray(text));
    TranslateActions({&action});
}

}  // namespace staircase
