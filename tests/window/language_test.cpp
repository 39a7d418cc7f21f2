// The window in its two languages: Russian throughout by default, with Qt's
// own texts in Russian too, and English when chosen; the build question
// keeps its fixed title and buttons in both.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QTimer>
#include <gtest/gtest.h>

#include "model/board_setups.h"
#include "window/counted_words.h"
#include "window/interface_language.h"
#include "window/record_panel.h"
#include "window/training_texts.h"
#include "window/window_settings.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

// The texts of the modal box that `show` opens, read while it is open and
// then closed with its Escape button.
struct TBoxTexts {
    QString Title;
    QString Text;
    QStringList Buttons;
};

TBoxTexts ReadBox(const std::function<void()>& show) {
    TBoxTexts texts;
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        texts.Title = box->windowTitle();
        texts.Text = box->text();
        for (QAbstractButton* button : box->buttons()) texts.Buttons << button->text();
        texts.Buttons.sort();
        box->done(0);
    });
    show();
    return texts;
}

class Language : public testing::WindowTest {
protected:
    void SetUp() override {
        InstallInterfaceLanguage(TLanguage::Russian);
        ASSERT_TRUE(window.StartAndWaitUntilReady());
    }
    void TearDown() override { InstallInterfaceLanguage(TLanguage::Russian); }

    QString KeyName(QAction* action) { return action->shortcut().toString(QKeySequence::NativeText); }
};

TEST_F(Language, RussianIsTheDefaultDownToQtsOwnWords) {
    const TMainMenu& menu = form.Menu();
    EXPECT_TRUE(menu.Russian->isChecked());
    EXPECT_EQ(KeyName(menu.BestMove), QString::fromUtf8("Пробел"));
    EXPECT_EQ(KeyName(menu.PlaySelected), QString::fromUtf8("Ввод"));
    EXPECT_EQ(KeyName(menu.StartPosition), QStringLiteral("Ctrl+N"));

    const TBoxTexts message = ReadBox([] { ShowMessageBox(QMessageBox::Warning, QStringLiteral("x")); });
    EXPECT_EQ(message.Title, QString::fromUtf8("Внимание"));
    EXPECT_EQ(message.Buttons, QStringList{QString::fromUtf8("ОК")});
    EXPECT_EQ(ReadBox([] { ShowMessageBox(QMessageBox::Critical, QStringLiteral("x")); }).Title,
              QString::fromUtf8("Ошибка"));

    // The build question alone keeps its title and buttons.
    const TBoxTexts question = ReadBox([] { ShowConfirmationBox(WindowText(BuildQuestion)); });
    EXPECT_EQ(question.Title, QStringLiteral("Confirm"));
    EXPECT_EQ(question.Text, QString::fromUtf8("Расчитать базу данных?"));
    EXPECT_EQ(question.Buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
}

TEST_F(Language, EnglishReplacesEveryText) {
    // A caption of the window's own texts follows the language at once.
    TPosition nine = StartPosition;
    nine[1] = Empty;
    form.ShowNewPosition(nine);
    ASSERT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));

    form.Menu().English->trigger();
    const TMainMenu& menu = form.Menu();
    EXPECT_TRUE(menu.English->isChecked());
    EXPECT_FALSE(menu.Russian->isChecked());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("The number of pieces is not 10"));
    const QList<QAction*> menus = form.MenuBar()->actions();
    QStringList titles;
    for (QAction* title : menus) titles << title->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Position", "&Move", "&View", "&Table", "&Help"}));
    EXPECT_EQ(menu.BuildTable->text(), QStringLiteral("&Build the table"));
    EXPECT_EQ(KeyName(menu.BestMove), QStringLiteral("Space"));
    EXPECT_EQ(KeyName(menu.PlaySelected), QStringLiteral("Return"));

    const TBoxTexts message = ReadBox([] { ShowMessageBox(QMessageBox::Warning, QStringLiteral("x")); });
    EXPECT_EQ(message.Title, QStringLiteral("Warning"));
    EXPECT_EQ(message.Buttons, QStringList{QStringLiteral("OK")});
    const TBoxTexts question = ReadBox([] { ShowConfirmationBox(WindowText(BuildQuestion)); });
    EXPECT_EQ(question.Title, QStringLiteral("Confirm"));
    EXPECT_EQ(question.Text, QStringLiteral("Build the distance table?"));
    EXPECT_EQ(question.Buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));

    // The choice is kept for the next start; Russian again puts the window's
    // own texts back exactly.
    EXPECT_EQ(LoadWindowSettings().Language, TLanguage::English);
    form.Menu().Russian->trigger();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Число фишек не равно 10"));
    EXPECT_EQ(form.MenuBar()->actions()[1]->text(), QString::fromUtf8("&Позиция"));
    EXPECT_EQ(LoadWindowSettings().Language, TLanguage::Russian);
}

TEST_F(Language, EveryWindowTextHasItsEnglish) {
    InstallInterfaceLanguage(TLanguage::English);
    QCoreApplication::processEvents();
    for (const char* text : {BuildQuestion, PieceCountMessage, NoTableCaption, BuildCaptionTitle, DamagedFilePrefix,
                             ErrorTitle, WarningTitle, InformationTitle, UnknownError, RandomPuzzleTitle,
                             RandomPuzzleQuestion, RandomPuzzleNoDistance, RandomPuzzleOutOfRange, BadPasteMessage, CheckCaption, CheckSound, CheckNotSound,
                             CheckWrongSize, CheckBadBytes, CheckGoalNotZero, CheckZeros, CheckMoveProblems,
                             CheckStopped, NoTableToCheck, FolderNotOpened, HelpTitle, HelpText, AboutTitle,
                             AboutText, TrainingNeedsTable, TrainingNeedsPosition, ReplayQuestion, NoScores,
                             SummaryReached, SummaryBestMoves, SummaryHints, SummaryCostlyMoves, ScoreLine,
                             CostlyMove, TrainingCaptionText, TrainingLastMove, BestGrade, PressPieceFirst,
                             CannotGoThere, NoMovesForPiece, TrainingFromStart}) {
        const QString english = WindowText(text);
        EXPECT_NE(english, QString::fromUtf8(text)) << text;
        // Nothing Cyrillic is left over.
        EXPECT_FALSE(english.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")))) << text;
        // The same places for the numbers.
        for (const char* mark : {"%1", "%2"})
            EXPECT_EQ(english.contains(QLatin1String(mark)), QString::fromUtf8(text).contains(QLatin1String(mark)))
                << text;
    }
    for (QAction* action : form.actions())
        EXPECT_FALSE(action->text().contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
            << action->text().toStdString();
    // Every form of every counted word, the forms written alike in Russian
    // ("1 байт", "5 байт") each with English of its own.
    for (const TCountedWord& word : {MovesWords, PositionsWords, BytesWords, TriesWords}) {
        for (const TWordForm& form : {word.One, word.Few, word.Many}) {
            const QString english = QCoreApplication::translate(WindowTextContext, form.Source, form.Form);
            EXPECT_NE(english, QString::fromUtf8(form.Source)) << form.Source;
            EXPECT_FALSE(english.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")))) << form.Source;
        }
        EXPECT_NE(CountedWord(1, word), CountedWord(5, word)) << word.One.Source;
    }
}

// The move list's columns are named in the interface language, each name
// with a tooltip that says it in full.
// A question other than the build question is wholly in the interface
// language: its title, and Qt's own Yes and No, each with its key.
TEST_F(Language, QuestionsSpeakTheInterfaceLanguageWithKeys) {
    const TBoxTexts russian = ReadBox([] { AskQuestion(WindowText(ReplayQuestion)); });
    EXPECT_EQ(russian.Title, QString::fromUtf8("Лесенка"));
    EXPECT_EQ(russian.Text, QString::fromUtf8("Показать лучшее решение с первой ошибки?"));
    EXPECT_EQ(russian.Buttons, (QStringList{QString::fromUtf8("&Да"), QString::fromUtf8("&Нет")}));
    form.SetLanguage(TLanguage::English);
    const TBoxTexts english = ReadBox([] { AskQuestion(WindowText(ReplayQuestion)); });
    EXPECT_EQ(english.Title, QStringLiteral("Staircase"));
    EXPECT_EQ(english.Text, QStringLiteral("Show the best solution from the first mistake?"));
    EXPECT_EQ(english.Buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
    form.SetLanguage(TLanguage::Russian);
}

// A bad paste is worded wholly in the interface language, from what the
// parser found wrong, with the pasted text in quotes and cut short.
TEST_F(Language, BadPastesAreWordedInTheInterfaceLanguage) {
    struct TCase {
        const char* Pasted;
        const char* Russian;
        const char* English;
    };
    const TCase cases[] = {
        {"c3 hello d4", "Нет поля «hello»: поля — от c3 до h8.", "There is no square \u201chello\u201d: the squares are c3 to h8."},
        {"c3 d4 C3", "Поле «C3» названо дважды.", "The square \u201cC3\u201d is named twice."},
        {"254186856", "Номера позиций — от 0 до 254186855, а не «254186856».",
         "Position indices run from 0 to 254186855, not \u201c254186856\u201d."},
        {"c3 \x1b[2J", "Нет поля «\xef\xbf\xbd[2J»: поля — от c3 до h8.",
         "There is no square \u201c\xef\xbf\xbd[2J\u201d: the squares are c3 to h8."},
        {"c3 abcdefghijklmnopqrstuvwxyz", "Нет поля «abcdefghijklmnopqrstuvwx…»: поля — от c3 до h8.",
         "There is no square \u201cabcdefghijklmnopqrstuvwx…\u201d: the squares are c3 to h8."},
        {"поле", "Нет поля «поле»: поля — от c3 до h8.", "There is no square \u201cполе\u201d: the squares are c3 to h8."},
    };
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        form.SetLanguage(language);
        for (const TCase& c : cases) {
            window.Messages.clear();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Pasted));
            form.PastePosition();
            ASSERT_EQ(window.Messages.size(), 1u) << c.Pasted;
            const char* expected = language == TLanguage::Russian ? c.Russian : c.English;
            EXPECT_EQ(window.Messages[0], WindowText(BadPasteMessage) + QString::fromUtf8(expected))
                << window.Messages[0].toStdString();
        }
    }
    form.SetLanguage(TLanguage::Russian);
}

// The record panel, a window of its own, follows the language too.
TEST_F(Language, RecordPanelFollowsTheLanguage) {
    form.Menu().Record->trigger();
    ASSERT_NE(form.RecordPanel(), nullptr);
    TRecordPanel& panel = *form.RecordPanel();
    const auto texts = [&panel] {
        QStringList shown{panel.windowTitle(), panel.Table()->item(0, 1)->text()};
        for (int column = 0; column < panel.Table()->columnCount(); ++column)
            shown << panel.Table()->horizontalHeaderItem(column)->text();
        for (const QPushButton* button : panel.findChildren<QPushButton*>()) shown << button->text();
        return shown;
    };
    const QStringList russian = {QString::fromUtf8("Запись ходов"), QString::fromUtf8("начало"), QString::fromUtf8("№"),
                                 QString::fromUtf8("Ход"), QString::fromUtf8("До дома"),
                                 QString::fromUtf8("Копировать запись")};
    EXPECT_EQ(texts(), russian);
    // The change reaches a window of its own as a posted event.
    form.Menu().English->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), (QStringList{"Move record", "start", QString::fromUtf8("№"), "Move", "To the house",
                                    "Copy the record"}));
    form.Menu().Russian->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), russian);
}

// The word for moves after a number follows each language's own rule.
TEST_F(Language, MovesAreCountedInEachLanguagesOwnForms) {
    struct TCase {
        int32_t Count;
        const char* Russian;
        const char* English;
    };
    const TCase cases[] = {{1, "ход", "move"},    {2, "хода", "moves"},  {4, "хода", "moves"},
                           {5, "ходов", "moves"}, {11, "ходов", "moves"}, {12, "ходов", "moves"},
                           {21, "ход", "moves"},  {22, "хода", "moves"},  {0, "ходов", "moves"}};
    for (const TCase& c : cases) {
        InstallInterfaceLanguage(TLanguage::Russian);
        EXPECT_EQ(MovesWord(c.Count), QString::fromUtf8(c.Russian)) << c.Count;
        InstallInterfaceLanguage(TLanguage::English);
        EXPECT_EQ(MovesWord(c.Count), QString::fromUtf8(c.English)) << c.Count;
    }
    EXPECT_EQ(TrainingCaption(1, 2, 0), QStringLiteral("Training: 1 move to the house \u2014 move 2: best"));
    EXPECT_EQ(TrainingCaption(14, 3, 2), QStringLiteral("Training: 14 moves to the house \u2014 move 3: +2"));
}

}  // namespace
}  // namespace staircase

namespace staircase {
namespace {

// With no language chosen the system's locale decides: its first interface
// language, English only for English.
TEST(SystemLanguageChoice, FirstInterfaceLanguageDecides) {
    const struct {
        QStringList UiLanguages;
        TLanguage Expected;
    } cases[] = {
        {{"en-US", "en"}, TLanguage::English},
        {{"en-GB"}, TLanguage::English},
        {{"en"}, TLanguage::English},
        {{"EN_us"}, TLanguage::English},
        {{"ru-RU", "ru"}, TLanguage::Russian},
        {{"ru"}, TLanguage::Russian},
        // No translation: the window's own language.
        {{"de-DE", "de", "en"}, TLanguage::Russian},
        {{"uk-UA"}, TLanguage::Russian},
        {{"C"}, TLanguage::Russian},
        {{}, TLanguage::Russian},
    };
    for (const auto& [uiLanguages, expected] : cases)
        EXPECT_EQ(LanguageForLocale(uiLanguages), expected) << uiLanguages.join(',').toStdString();
}

// The locale of this process, as CTest sets LANG for a run of this test
// alone (STAIRCASE_EXPECTED_LANGUAGE says what it must give); skipped in the
// ordinary run, whose locale is whatever the machine has.
TEST(SystemLanguageChoice, TheProcessLocale) {
    const QString expected = qEnvironmentVariable("STAIRCASE_EXPECTED_LANGUAGE");
    if (expected.isEmpty()) GTEST_SKIP() << "run by CTest with a locale of its own";
    EXPECT_EQ(LanguageCode(SystemLanguage()), expected) << qgetenv("LANG").constData();
}

// A fresh settings file holds no language, so that the system's is taken;
// a choice made once is kept.
TEST(SystemLanguageChoice, NoLanguageIsSavedUntilOneIsChosen) {
    QFile::remove(WindowSettingsFile());
    EXPECT_EQ(LoadWindowSettings().Language, std::nullopt);
    TWindowSettings settings;
    SaveWindowSettings(settings);
    EXPECT_EQ(LoadWindowSettings().Language, std::nullopt);
    settings.Language = TLanguage::English;
    SaveWindowSettings(settings);
    EXPECT_EQ(LoadWindowSettings().Language, TLanguage::English);
    QFile::remove(WindowSettingsFile());
}

}  // namespace
}  // namespace staircase
