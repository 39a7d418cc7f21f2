// Every window fits the screen it opens on: run once per screen (the
// offscreen platform given a screen of its own by a configuration file),
// down to 640 x 512, which is a 1280 x 1024 screen at twice the scale. The
// main window's zoom goes only as far as the screen allows; the record, the
// chart and the help open wholly on the screen, beside the main window
// where there is room, and can be made smaller and larger.
#include <QApplication>
#include <QDialogButtonBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include "window/distance_chart.h"
#include "window/help_dialog.h"
#include "window/layer_count.h"
#include "window/main_menu.h"
#include "window/record_panel.h"
#include "window/window_settings.h"
#include "window_test_support.h"

namespace staircase {
namespace {

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

std::string Describe(const QRect& frame) {
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
           std::to_string(frame.height()) + " on " + std::to_string(Available().width()) + "x" +
           std::to_string(Available().height());
}

// Whether a window's whole frame lies on the screen.
::testing::AssertionResult WhollyOnTheScreen(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    if (Available().contains(frame)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.metaObject()->className() << " at " << Describe(frame);
}

// A window the user can make smaller and larger, whose smallest size fits
// the screen.
::testing::AssertionResult Resizable(const QWidget& window) {
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (window.minimumSize() == window.maximumSize())
        return ::testing::AssertionFailure() << window.metaObject()->className() << " has a fixed size";
    if (smallest.width() > Available().width() || smallest.height() > Available().height())
        return ::testing::AssertionFailure() << window.metaObject()->className() << " is at least "
                                             << smallest.width() << "x" << smallest.height();
    return ::testing::AssertionSuccess();
}

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override { SaveWindowSettings(TWindowSettings{}); }
    void TearDown() override { SaveWindowSettings(TWindowSettings{}); }

    // The frame the window has at a zoom level, worked out from its parts.
    static QSize FrameAt(TForm1& form, int percent) {
        const QSize margins = form.frameGeometry().size() - form.size();
        return QSize(qRound(400 * percent / 100.0), form.MenuBar()->height() + qRound(285 * percent / 100.0)) +
               margins;
    }
    static bool Fits(QSize frame) {
        return frame.width() <= Available().width() && frame.height() <= Available().height();
    }

    testing::TScratchDirectory directory;
};

TEST_F(ScreenFit, OnlyTheZoomLevelsThatFitCanBeChosen) {
    testing::TWindowUnderTest window(false);
    TForm1& form = window.Form();
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    int largest = 100;
    for (size_t k = 0; k < ZoomLevels.size(); ++k) {
        const int level = ZoomLevels[k];
        const bool fits = level == 100 || Fits(FrameAt(form, level));
        if (fits) largest = level;
        EXPECT_EQ(form.Menu().Zoom[k]->isEnabled(), fits) << level;
    }
    for (const int level : {100, 150, 200, 100}) {
        form.Menu().Zoom[static_cast<size_t>(std::find(ZoomLevels.begin(), ZoomLevels.end(), level) -
                                             ZoomLevels.begin())]
            ->trigger();
        EXPECT_EQ(form.Zoom(), std::min(level, largest)) << level;
        EXPECT_TRUE(WhollyOnTheScreen(form)) << level;
    }
    // Ctrl+= stops at the largest level that fits.
    for (int step = 0; step < 3; ++step) form.Menu().ZoomIn->trigger();
    EXPECT_EQ(form.Zoom(), largest);
    EXPECT_FALSE(form.Menu().ZoomIn->isEnabled());
    EXPECT_TRUE(WhollyOnTheScreen(form));
    form.SetZoom(100);
}

// A zoom and a place remembered on a larger screen: the zoom is lowered to
// the largest that fits, and a place near the far corner is moved in far
// enough for the whole frame, title bar and borders included.
TEST_F(ScreenFit, WhatWasRememberedOnALargerScreenIsMadeToFit) {
    TWindowSettings remembered;
    remembered.ZoomPercent = 200;
    remembered.WindowPlace = Available().bottomRight() - QPoint(10, 10);
    SaveWindowSettings(remembered);
    testing::TWindowUnderTest window(false);
    TForm1& form = window.Form();
    form.PlaceWindow();
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    const int expected = Fits(FrameAt(form, 200)) ? 200 : Fits(FrameAt(form, 150)) ? 150 : 100;
    EXPECT_EQ(form.Zoom(), expected);
    EXPECT_TRUE(WhollyOnTheScreen(form));
    form.SetZoom(100);
}

TEST_F(ScreenFit, TheRecordAndTheChartOpenWhollyOnTheScreenBesideTheWindowWhereThereIsRoom) {
    testing::TWindowUnderTest window(false);
    TForm1& form = window.Form();
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    form.ReplaceTable(testing::TableNearTheHouse(2));
    form.ShowNewPosition(testing::PositionAtDistance(2));
    form.Menu().Record->trigger();
    form.Menu().DistanceChart->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(form.RecordPanel(), nullptr);
    ASSERT_NE(form.DistanceChart(), nullptr);
    const QWidget* tools[] = {form.RecordPanel(), form.DistanceChart()};
    for (const QWidget* tool : tools) {
        EXPECT_TRUE(tool->isVisible());
        EXPECT_TRUE(WhollyOnTheScreen(*tool));
        EXPECT_TRUE(Resizable(*tool));
    }
    // Where the screen has room on a side of the window for a tool's
    // smallest size, the tool covers neither the window nor the other tool.
    const QRect main = form.frameGeometry();
    const int roomRight = Available().right() - main.right();
    const int roomLeft = main.left() - Available().left();
    // The frame and the gap are less than 20 pixels.
    const int smallestRecord = form.RecordPanel()->minimumSizeHint().width() + 20;
    const int smallestChart = form.DistanceChart()->minimumSizeHint().width() + 20;
    if (std::min(roomRight, roomLeft) >= std::max(smallestRecord, smallestChart)) {
        EXPECT_FALSE(form.RecordPanel()->frameGeometry().intersects(main)) << Describe(form.RecordPanel()->frameGeometry());
        EXPECT_FALSE(form.DistanceChart()->frameGeometry().intersects(main)) << Describe(form.DistanceChart()->frameGeometry());
        EXPECT_FALSE(form.DistanceChart()->frameGeometry().intersects(form.RecordPanel()->frameGeometry()));
    }
    // Where it must cover the window, the record leaves the middle of the
    // board and of the move list free.
    for (QWidget* part : {static_cast<QWidget*>(form.StringGrid1), form.ClientArea()}) {
        const QPoint middle = part->mapToGlobal(QPoint(part == form.ClientArea() ? part->width() / 3 : part->width() / 2,
                                                       part->height() / 2));
        EXPECT_FALSE(form.RecordPanel()->frameGeometry().contains(middle))
            << Describe(form.RecordPanel()->frameGeometry()) << " covers " << middle.x() << "," << middle.y();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.LayerCount().Counting(); }, 30'000));
    form.DistanceChart()->close();
    form.Menu().Record->trigger();
    form.ReplaceTable(nullptr);
}

// The help is a window of its own whose text scrolls; its button is on the
// screen.
TEST_F(ScreenFit, TheHelpFitsAndScrolls) {
    testing::TWindowUnderTest window(false);
    TForm1& form = window.Form();
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* help = dynamic_cast<THelpDialog*>(QApplication::activeModalWidget());
        if (!help) return;
        seen = true;
        QCoreApplication::processEvents();
        EXPECT_TRUE(WhollyOnTheScreen(*help));
        EXPECT_TRUE(Resizable(*help));
        EXPECT_FALSE(help->Text()->toPlainText().isEmpty());
        const auto* buttons = help->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        const QRect button(buttons->mapToGlobal(QPoint(0, 0)), buttons->size());
        EXPECT_TRUE(Available().contains(button)) << Describe(button);
        // Made as small as it goes, the text scrolls.
        help->resize(help->minimumSizeHint());
        QCoreApplication::processEvents();
        EXPECT_GT(help->Text()->verticalScrollBar()->maximum(), 0);
        help->accept();
    });
    form.Menu().Help->trigger();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace staircase
