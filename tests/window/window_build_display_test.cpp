// The window's face of a build: the events that a build thread reports turn
// into the caption, the board and the grid's statistics rows, on the window's
// thread and in the order they were made.
#include <QAbstractItemModel>
#include <gtest/gtest.h>
#include <thread>

#include "model/position_index.h"
#include "window/build_caption.h"
#include "window/string_grid.h"
#include "window/window_build_display.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::TScratchDirectory;
using testing::TWindowUnderTest;

TPosition PositionAt(int32_t index) {
    TPosition position;
    IndexToPosition(index, position);
    return position;
}

TEST(WindowBuildDisplay, SetsTheGridColumnWidthsBeforeTheBuildBegins) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    TForm1& form = window.Form();
    TWindowBuildDisplay display(form);
    EXPECT_EQ(form.StringGrid1->columnWidth(0), 68);
    EXPECT_EQ(form.StringGrid1->columnWidth(1), 18);
}

TEST(WindowBuildDisplay, ShowsEachEventOnTheWindowsThreadInOrder) {
    TScratchDirectory directory;
    TWindowUnderTest window(false);
    TForm1& form = window.Form();
    const TPosition before = CurrentPosition;
    const QString captionBefore = form.windowTitle();

    // What the window showed, in the order it showed it.
    std::vector<QString> shown;
    QObject::connect(&form, &QWidget::windowTitleChanged, [&](const QString& caption) { shown.push_back(caption); });
    QObject::connect(form.StringGrid1->model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& index) {
        shown.push_back(QStringLiteral("cell %1,%2 %3").arg(index.column()).arg(index.row()).arg(index.data().toString()));
    });

    TWindowBuildDisplay display(form);
    const TPosition first = PositionAt(GoalIndex);
    const TPosition second = PositionAt(123'456'789);
    std::thread build([&] {
        display.PassStarted(1);
        display.Progress({1, 131'072, 0.2, first});
        display.LayerFinished(1, 25);
        display.PassStarted(2);
        display.Progress({2, 131'072'000, 3723.0, second});
        display.LayerFinished(2, 4'000'000'000);
        BuildResult result;
        result.LayerCounts = {25, 4'000'000'000};
        result.ElapsedSeconds = 3725.5;
        display.Done(result);
    });
    build.join();
    // Nothing shows before the window's event loop turns.
    EXPECT_EQ(form.windowTitle(), captionBefore);
    EXPECT_TRUE(shown.empty());
    QCoreApplication::processEvents();

    const std::string separator = UserDecimalSeparator();
    const std::vector<QString> expected = {
        QString::fromStdString(ProgressCaption(1, 131'072, 0.2, separator)),
        QStringLiteral("cell 1,0 1"),
        QStringLiteral("cell 0,0 25"),
        QString::fromStdString(ProgressCaption(2, 131'072'000, 3723.0, separator)),
        QStringLiteral("cell 1,1 2"),
        QStringLiteral("cell 0,1 4000000000"),
        // The end: 100 % with the whole time, so the caption never stays
        // at the last multiple of the report interval.
        QString::fromStdString(ProgressCaption(2, PositionCount, 3725.5, separator)),
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(form.windowTitle().toStdString(), "Создание базы (2): 100" + separator + "00%   1:02:05");

    // The board shows the position last reported; the shown position is the
    // user's, which a build never touches.
    EXPECT_EQ(form.Surface(), testing::PaintedBoard(form, second));
    EXPECT_EQ(CurrentPosition, before);
}

}  // namespace
}  // namespace staircase
