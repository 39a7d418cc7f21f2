// What the window remembers: the settings written and read back, and files
// that are damaged or cannot be written, which never stop the program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "window/window_place.h"
#include "window/window_settings.h"
#include "window_test_support.h"

namespace staircase {
namespace {

// Each test starts without a settings file and leaves none behind.
class Settings : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    static void Remove() {
        const QString file = WindowSettingsFile();
        QDir(file).removeRecursively();
        QFile::remove(file);
        QDir().mkpath(QFileInfo(file).path());
    }

    static void Write(const QByteArray& content) {
        QFile file(WindowSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static void ExpectDefaults(const TWindowSettings& settings) {
        const TWindowSettings defaults;
        EXPECT_EQ(settings.Language, defaults.Language);
        EXPECT_EQ(settings.ZoomPercent, defaults.ZoomPercent);
        EXPECT_EQ(settings.WindowPlace, defaults.WindowPlace);
        EXPECT_EQ(settings.RandomDistance, defaults.RandomDistance);
    }
};

TEST_F(Settings, RoundTrip) {
    ExpectDefaults(LoadWindowSettings());
    TWindowSettings saved;
    saved.Language = TLanguage::English;
    saved.ZoomPercent = 150;
    saved.WindowPlace = QPoint(-20, 340);
    saved.RandomDistance = 16;
    SaveWindowSettings(saved);
    const TWindowSettings loaded = LoadWindowSettings();
    EXPECT_EQ(loaded.Language, TLanguage::English);
    EXPECT_EQ(loaded.ZoomPercent, 150);
    EXPECT_EQ(loaded.WindowPlace, QPoint(-20, 340));
    EXPECT_EQ(loaded.RandomDistance, 16);
}

// Files a person or a crash may leave: each value that cannot be used reads
// as its default, and the file is written over whole at the next save.
TEST_F(Settings, DamagedFilesGiveTheDefaults) {
    const QByteArray damaged[] = {
        QByteArray("\x00\xff\xfe[[[=\n\x01garbage", 18),
        "language=de\nzoom=175\nrandom\\distance=17\n[window]\nplace=@Point(x)\n",
        "language=\nzoom=banana\nrandom\\distance=-3\n[window]\nplace=12\n",
        "[window\nplace=@Point(99999999 5)\n",
    };
    for (const QByteArray& content : damaged) {
        Write(content);
        ExpectDefaults(LoadWindowSettings());
        TWindowSettings saved;
        saved.ZoomPercent = 200;
        SaveWindowSettings(saved);
        EXPECT_EQ(LoadWindowSettings().ZoomPercent, 200) << content.toStdString();
    }
}

// A folder where the file should be can be neither read nor written: the
// defaults, and saving goes by without harm.
TEST_F(Settings, AFileThatCannotBeWrittenIsNoObstacle) {
    ASSERT_TRUE(QDir().mkpath(WindowSettingsFile()));
    ExpectDefaults(LoadWindowSettings());
    TWindowSettings saved;
    saved.ZoomPercent = 200;
    SaveWindowSettings(saved);
    ExpectDefaults(LoadWindowSettings());

    // The window starts all the same and works.
    testing::TScratchDirectory directory;
    testing::TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    window.Form().SetZoom(150);
    EXPECT_EQ(window.Form().Zoom(), 150);
}

// The window opens as it was left: zoom and random distance.
TEST_F(Settings, TheWindowKeepsItsZoomAndRandomDistance) {
    testing::TScratchDirectory directory;
    {
        testing::TWindowUnderTest window(false);
        ASSERT_TRUE(window.StartAndWaitUntilReady());
        window.Form().SetZoom(200);
        Distances = testing::TableNearTheHouse(3);
        window.DistanceAnswers.push_back(3);
        window.Form().ShowRandomPuzzle();
        Distances.reset();
    }
    testing::TWindowUnderTest window(false);
    EXPECT_EQ(window.Form().Zoom(), 200);
    EXPECT_EQ(window.Form().Settings().RandomDistance, 3);
    EXPECT_EQ(window.Form().size().width(), 800);
}

// A place remembered at a smaller scale or on a larger screen can leave the
// window partly off the screen: it is moved just enough to be whole there.
TEST(WindowPlace, TheWindowIsMovedWhollyOntoTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QSize frame(800, 606);
    const struct {
        QPoint remembered;
        QPoint expected;
    } cases[] = {
        {{100, 50}, {100, 50}},      // whole already: kept
        {{624, 464}, {224, 162}},    // off to the right and below
        {{-300, -20}, {0, 0}},       // off to the left and above
        {{224, 162}, {224, 162}},    // touching the bottom-right corner
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceInside(c.remembered, frame, screen), c.expected) << c.remembered.x();
    // A screen beside another one starts at its own corner.
    EXPECT_EQ(PlaceInside({3000, 900}, frame, QRect(1920, 0, 1280, 1024)), QPoint(2400, 418));
    // A frame larger than the screen keeps its caption's corner on it.
    EXPECT_EQ(PlaceInside({50, 50}, QSize(1600, 1200), screen), QPoint(0, 0));
    EXPECT_EQ(CentredIn(frame, screen), QPoint(112, 81));
    EXPECT_EQ(CentredIn(QSize(1600, 1200), screen), QPoint(0, 0));
}

}  // namespace
}  // namespace staircase
