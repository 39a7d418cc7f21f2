// Positions and records in files through the window: what File → Save
// writes opens back the same (a record with its every move), the recent list
// keeps the files, a file dropped on the window or named on the command line
// opens, and a bad file is named with its line in a box while nothing changes.
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <fstream>

#include "model/board_setups.h"
#include "model/position_text.h"
#include "study/record_text.h"
#include "window/position_files.h"
#include "window/start_options.h"
#include "window/window_settings.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

class Files : public testing::WindowTest {
protected:
    // Each test starts with no recent files, and leaves none to the others.
    static void SetUpTestSuite() { ForgetRecentFiles(); }
    void SetUp() override { ASSERT_TRUE(window.StartAndWaitUntilReady()); }
    void TearDown() override { ForgetRecentFiles(); }
    static void ForgetRecentFiles() {
        TWindowSettings settings = LoadWindowSettings();
        settings.RecentFiles.clear();
        SaveWindowSettings(settings);
    }

    QString PathOf(const char* name) const { return QString::fromStdString((directory.Path() / name).string()); }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& path, const std::string& text) {
        std::ofstream(path.toStdString(), std::ios::binary) << text;
    }
};

TEST_F(Files, APositionSavedOpensBackAsTheSameBoard) {
    TPosition nine = StartPosition;
    nine[1] = Empty;
    for (const TPosition& position : {StartPosition, nine, EmptyBoard}) {
        form.ShowNewPosition(position);
        const QString path = PathOf("position.txt");
        ASSERT_TRUE(form.Files().SavePosition(path));
        EXPECT_EQ(Contents(path).toStdString(), FormatPosition(position) + "\n");
        form.ShowNewPosition(GoalPosition);
        ASSERT_TRUE(form.Files().Open(path));
        EXPECT_EQ(CurrentPosition, position);
        EXPECT_EQ(form.Files().RecentFiles(), QStringList{path});
    }
    EXPECT_TRUE(window.Messages.empty());
}

// The record is the text the clipboard gets; opened, it shows the same
// start and moves, up to where it ends.
TEST_F(Files, ARecordSavedOpensBackWithItsMoves) {
    form.ShowNewPosition(StartPosition);
    for (int k = 0; k < 4; ++k) form.PlayRow(k % 3);
    const TPlayRecord played = form.Study().Record();
    ASSERT_EQ(played.Moves.size(), 4u);
    const QString path = PathOf("record.txt");
    ASSERT_TRUE(form.Files().SaveRecord(path));
    EXPECT_EQ(Contents(path).toStdString(), RecordText(played));

    form.ShowNewPosition(GoalPosition);
    ASSERT_TRUE(form.Files().Open(path));
    const TPlayRecord opened = form.Study().Record();
    EXPECT_EQ(opened.Start, StartPosition);
    ASSERT_EQ(opened.Moves.size(), played.Moves.size());
    for (size_t k = 0; k < opened.Moves.size(); ++k) EXPECT_EQ(opened.Moves[k].Path, played.Moves[k].Path) << k;
    EXPECT_EQ(CurrentPosition, form.Study().History().Position(form.Study().History().Size() - 1));
    // Undo walks back through the opened moves.
    form.Undo();
    EXPECT_EQ(form.Study().Record().Current, std::optional<size_t>(2));
}

TEST_F(Files, ABadFileIsNamedWithItsLineAndChangesNothing) {
    form.ShowNewPosition(StartPosition);
    const std::string start = FormatPosition(StartPosition);
    const QString path = PathOf("bad.txt");
    const struct {
        std::string Text;
        QString Message;
    } cases[] = {
        {start + "\ne3-f4\nc3-c4\n", WindowText(FileBadMove).arg(path).arg(3).arg(QStringLiteral("c3-c4"))},
        {"# mine\nc3 d3 q9\n", WindowText(FileBadPosition).arg(path).arg(2).arg(QString()).trimmed()},
        {"c3 d3\nc3-c4\n", WindowText(FileMovesNeedTenPieces).arg(path).arg(2)},
        {std::string("\0\1", 2), WindowText(FileNotText).arg(path)},
    };
    for (const auto& [text, message] : cases) {
        Write(path, text);
        window.Messages.clear();
        EXPECT_FALSE(form.Files().Open(path));
        ASSERT_EQ(window.Messages.size(), 1u);
        EXPECT_TRUE(window.Messages[0].startsWith(message)) << window.Messages[0].toStdString();
        EXPECT_EQ(CurrentPosition, StartPosition);
    }
    EXPECT_TRUE(form.Files().RecentFiles().isEmpty());
}

// A file that is gone is said so and leaves the recent list; the list keeps
// the newest first and is kept for the next run.
TEST_F(Files, TheRecentListKeepsTheNewestAndForgetsTheGone) {
    const QString first = PathOf("first.txt");
    const QString second = PathOf("second.txt");
    ASSERT_TRUE(form.Files().SavePosition(first));
    ASSERT_TRUE(form.Files().SavePosition(second));
    EXPECT_EQ(form.Files().RecentFiles(), (QStringList{second, first}));
    EXPECT_EQ(LoadWindowSettings().RecentFiles, (QStringList{second, first}));
    ASSERT_TRUE(form.Files().Open(first));
    EXPECT_EQ(form.Files().RecentFiles(), (QStringList{first, second}));
    // The menu offers them, newest first.
    const QList<QAction*> items = form.Menu().RecentFiles->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[0]->text().endsWith(QStringLiteral("first.txt")));
    QFile::remove(second);
    window.Messages.clear();
    items[1]->trigger();
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].startsWith(WindowText(FileNotRead).arg(second, QString()).section(':', 0, 0)));
    EXPECT_EQ(form.Files().RecentFiles(), QStringList{first});
}

TEST_F(Files, AFileDroppedOnTheWindowOpens) {
    const QString path = PathOf("dropped.txt");
    Write(path, FormatPosition(StartPosition) + "\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = testing::CellCentre(1);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    EXPECT_TRUE(QTest::qWaitFor([] { return CurrentPosition == StartPosition; }, 2'000));
}

// `staircase FILE`: one argument that is no position but a file is opened
// once the table is in; a relative name is taken from where the program was
// started.
TEST_F(Files, TheCommandLineNamesAFile) {
    const QString path = PathOf("argument.txt");
    Write(path, FormatPosition(StartPosition) + "\n");
    const TStartOptions options = ParseStartOptions({QStringLiteral("staircase"), QStringLiteral("argument.txt")});
    ASSERT_FALSE(options.ExitStatus);
    EXPECT_FALSE(options.Position);
    ASSERT_TRUE(options.File);
    EXPECT_EQ(*options.File, path);
    form.SetStartFile(*options.File);
    EXPECT_EQ(CurrentPosition, StartPosition);
    const TStartOptions missing = ParseStartOptions({QStringLiteral("staircase"), QStringLiteral("gone.txt")});
    EXPECT_EQ(missing.ExitStatus, 2);
}

}  // namespace
}  // namespace staircase
