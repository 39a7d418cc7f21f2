// The window's start-up: the question, the build, the data file's states.
#include <QHeaderView>
#include <fstream>
#include <gtest/gtest.h>

#include "table/data_file.h"
#include "model/position_index.h"
#include "window/string_grid.h"
#include "window/table_load.h"
#include "window/core_error_text.h"
#include "window/interface_language.h"
#include <QLabel>
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::Press;
using testing::TScratchDirectory;
using testing::TWindowUnderTest;

const QString Question = QString::fromUtf8(BuildQuestion);

TEST(Startup, MissingFileDeclinedLeavesAnEmptyWindow) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    TForm1& form = window.Form();

    EXPECT_EQ(window.Questions, std::vector<QString>{Question});
    EXPECT_TRUE(window.Messages.empty());
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(InitialCaption));
    EXPECT_EQ(CurrentPosition, EmptyBoard);
    EXPECT_EQ(DataDir, directory.Path());
    EXPECT_EQ(Distances, nullptr);
    EXPECT_TRUE(directory.FileNames().empty());
    EXPECT_EQ(form.StringGrid1->model()->rowCount(), 50);
    EXPECT_EQ(form.StringGrid1->columnWidth(0), 51);
    EXPECT_EQ(form.StringGrid1->columnWidth(1), 27);
    for (int row = 0; row < 50; ++row) EXPECT_EQ(GridCell(*form.StringGrid1, 0, row), QString());
}

TEST(Startup, LaterActivationsDoNothing) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window.Form(), &activation);
    window.Form().FormActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Questions.size(), 1u);
}

// The menu bar comes on top of the client area, which keeps its size of 400
// by 285 pixels; the window grows by the menu bar's height and cannot be
// resized.
TEST(Startup, WindowGeometryAndGrid) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    TForm1& form = window.Form();
    const int menuHeight = form.MenuBar()->height();
    EXPECT_GT(menuHeight, 0);
    EXPECT_EQ(form.MenuBar()->geometry(), QRect(0, 0, 400, menuHeight));
    EXPECT_EQ(form.ClientArea()->geometry(), QRect(0, menuHeight, 400, 285));
    EXPECT_EQ(form.size(), QSize(400, menuHeight + 285));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.Surface().size(), QSize(400, 285));
    EXPECT_EQ(form.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.StringGrid1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.StringGrid1->parentWidget(), form.ClientArea());
    EXPECT_EQ(form.StringGrid1->geometry(), QRect(280, 8, 109, 265));
    EXPECT_EQ(form.StringGrid1->model()->columnCount(), 2);
    EXPECT_EQ(form.StringGrid1->verticalHeader()->defaultSectionSize(), 16);
    EXPECT_TRUE(form.StringGrid1->horizontalHeader()->isHidden());
    EXPECT_TRUE(form.StringGrid1->verticalHeader()->isHidden());
    EXPECT_EQ(form.StringGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(form.StringGrid1->selectionMode(), QAbstractItemView::ContiguousSelection);
}

struct TDamageCase {
    const char* What;
    size_t Size;
};

class DamagedDataFileAtStartup : public ::testing::TestWithParam<TDamageCase> {};

// A damaged file is reported, then treated like a missing one.
TEST_P(DamagedDataFileAtStartup, IsReportedThenTheBuildIsOffered) {
    TScratchDirectory directory;
    {
        std::ofstream file(DataFilePath(directory.Path()), std::ios::binary);
        file << std::string(GetParam().Size, '\1');
    }
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].startsWith(QString::fromUtf8(DamagedFilePrefix))) << window.Messages[0].toStdString();
    EXPECT_EQ(window.Questions, std::vector<QString>{Question});
    EXPECT_EQ(Distances, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Window, DamagedDataFileAtStartup,
                         ::testing::Values(TDamageCase{"small", 10}, TDamageCase{"empty", 0}),
                         [](const auto& info) { return std::string(info.param.What); });

// A load started before the window is taken over for the same file, and
// left alone for another directory's.
TEST(Startup, EarlyLoadIsTakenOverOnlyForItsOwnFile) {
    TScratchDirectory directory;
    const std::filesystem::path elsewhere = directory.Path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(DataFilePath(elsewhere), std::ios::binary) << "damaged";
    {
        TWindowUnderTest window(false);
        window.Form().AdoptTableLoad(std::make_unique<TTableLoad>(DataFilePath(elsewhere)));
        ASSERT_TRUE(window.StartAndWaitUntilReady());
        EXPECT_TRUE(window.Messages.empty());
        EXPECT_EQ(window.Questions, std::vector<QString>{Question});
    }
    std::filesystem::rename(DataFilePath(elsewhere), DataFilePath(directory.Path()));
    TWindowUnderTest window(false);
    window.Form().AdoptTableLoad(StartTableLoadIfPresent(directory.Path()));
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Messages[0].startsWith(QString::fromUtf8(DamagedFilePrefix)));
    EXPECT_EQ(window.Questions, std::vector<QString>{Question});
}

// A table seen at start-up but gone when the load opens it is no table: the
// build is offered as for a missing file, and no store of zeros is taken in.
TEST(Startup, TableGoneBeforeTheLoadIsNoTable) {
    TScratchDirectory directory;
    const std::filesystem::path path = DataFilePath(directory.Path());
    // The load looks first and finds nothing; only then does the window see a
    // file there.
    auto load = std::make_unique<TTableLoad>(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return load->Ended(); }));
    std::ofstream(path, std::ios::binary) << "seen";
    TWindowUnderTest window(false);
    window.Form().AdoptTableLoad(std::move(load));
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    EXPECT_TRUE(window.Messages.empty());
    EXPECT_EQ(window.Questions, std::vector<QString>{Question});
    EXPECT_EQ(Distances, nullptr);
}

// A press while the table loads is answered, as a step of its own, as soon
// as the load ends.
TEST(Startup, PressesDuringTheLoadAreAnsweredWhenItEnds) {
    TScratchDirectory directory;
    {
        // A loadable table: every position at distance 1, the house at 0.
        std::string bytes(PositionCount, '\1');
        bytes[GoalIndex] = '\0';
        std::ofstream(DataFilePath(directory.Path()), std::ios::binary) << bytes;
    }
    TWindowUnderTest window(false);
    TForm1& form = window.Form();
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Startup() != TStartup::Waiting; }));
    ASSERT_EQ(form.Startup(), TStartup::Loading);
    testing::PressCell(form, CellOfSquare(0));
    testing::PressCell(form, CellOfSquare(35));
    EXPECT_EQ(CurrentPosition, EmptyBoard);

    ASSERT_TRUE(window.WaitUntilReady(60'000));
    TPosition pressed = EmptyBoard;
    pressed[CellOfSquare(0)] = Piece;
    pressed[CellOfSquare(35)] = Piece;
    EXPECT_EQ(form.Study().Shown(), pressed);
    EXPECT_EQ(CurrentPosition, pressed);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
    EXPECT_TRUE(window.Messages.empty());
}

// An error out of the start-up is shown, and the window goes on without a table.
TEST(Startup, UnreadableDataFileIsReported) {
    TScratchDirectory directory;
    std::filesystem::create_directory(DataFilePath(directory.Path()));
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    EXPECT_EQ(window.Messages.size(), 1u);
    EXPECT_TRUE(window.Questions.empty());
    EXPECT_EQ(Distances, nullptr);
    Press(window.Form(), 30, 230);
    EXPECT_EQ(window.Form().windowTitle(), QString::fromUtf8(PieceCountMessage));
}

// A working directory that no longer exists is reported in the window's own
// words, then the choice of a missing table is offered; the board works.
TEST(Startup, VanishedWorkingDirectoryIsReported) {
    TScratchDirectory directory;
    const std::filesystem::path gone = directory.Path() / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    std::filesystem::current_path(directory.Path());
    ASSERT_EQ(window.Messages.size(), 1u);
    EXPECT_EQ(window.Messages[0], WorkingFolderErrorText(ENOENT));
    EXPECT_EQ(window.Questions, std::vector<QString>{WindowText(BuildQuestion)});
    Press(window.Form(), 30, 230);
    EXPECT_EQ(window.Form().windowTitle(), QString::fromUtf8(PieceCountMessage));
}

// Closing the window while the table is built stops the build and leaves
// neither the data file nor a temporary file behind.
TEST(Startup, CloseDuringTheBuildLeavesNoFile) {
    TScratchDirectory directory;
    TWindowUnderTest window(true);
    window.Form().show();
    const QString progress = QStringLiteral("Создание базы (");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.Captions.empty() && window.Captions.back().startsWith(progress); }, 60'000));
    EXPECT_EQ(window.Form().Startup(), TStartup::Building);

    // Presses during the build are ignored.
    const TPosition before = CurrentPosition;
    const size_t captions = window.Captions.size();
    Press(window.Form(), 30, 230);
    EXPECT_EQ(CurrentPosition, before);
    for (size_t k = captions; k < window.Captions.size(); ++k)
        EXPECT_TRUE(window.Captions[k].startsWith(progress)) << window.Captions[k].toStdString();

    window.Form().close();
    EXPECT_TRUE(directory.FileNames().empty());
    QCoreApplication::processEvents();
    EXPECT_NE(window.Form().Startup(), TStartup::Ready);
    EXPECT_EQ(Distances, nullptr);
}


// The build question keeps its text and adds what the build costs; Esc
// during the build stops it: no file is left, the window goes on without a
// table and shows the user's board again, and the next question still comes.
TEST(Startup, EscStopsTheBuildLeavingNothing) {
    TScratchDirectory directory;
    TWindowUnderTest window(true);
    TForm1& form = window.Form();
    form.show();
    const QString progress = QStringLiteral("Создание базы (");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.Captions.empty() && window.Captions.back().startsWith(progress); }, 60'000));
    ASSERT_EQ(window.Questions, std::vector<QString>{Question});
    ASSERT_EQ(window.Details.size(), 1u);
    for (const char* fact : {"254 МБ", "345 МБ", "Esc"})
        EXPECT_TRUE(window.Details[0].contains(QString::fromUtf8(fact))) << window.Details[0].toStdString();
    EXPECT_TRUE(form.Menu().StopBuild->isEnabled());

    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_TRUE(window.WaitUntilReady(30'000));
    EXPECT_TRUE(directory.FileNames().empty());
    EXPECT_EQ(Distances, nullptr);
    EXPECT_FALSE(form.Menu().StopBuild->isEnabled());
    EXPECT_EQ(window.Messages, std::vector<QString>{WindowText(BuildStoppedMessage)});
    EXPECT_EQ(CurrentPosition, EmptyBoard);
    EXPECT_EQ(form.Surface(), testing::PaintedBoard(form, EmptyBoard));
    // The board works without a table.
    Press(form, 30, 230);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(PieceCountMessage));
}


// On the empty board the line below it says what to do, whole in both
// languages; a piece on the board takes it away, an empty board brings it back.
TEST(Startup, TheEmptyBoardSaysWhatToDo) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    TForm1& form = window.Form();
    const QLabel& line = *form.StatusLine();
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        form.SetLanguage(language);
        EXPECT_FALSE(line.isHidden());
        EXPECT_EQ(line.text(), WindowText(EmptyBoardHint).arg(QStringLiteral("Ctrl+N")));
        EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.width()) << line.text().toStdString();
    }
    form.SetLanguage(TLanguage::Russian);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(InitialCaption));
    Press(form, 30, 230);
    EXPECT_TRUE(line.isHidden());
    form.Menu().Clear->trigger();
    EXPECT_FALSE(line.isHidden());
}
}  // namespace
}  // namespace staircase
