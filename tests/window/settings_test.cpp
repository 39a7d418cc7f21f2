// What the window remembers: the settings written and read back, and files
// that are damaged or cannot be written, which never stop the program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
        EXPECT_EQ(settings.RecordShown, defaults.RecordShown);
        for (int32_t distance = 1; distance <= MaxStoredDistance; ++distance)
            EXPECT_EQ(settings.Score(distance).Tries, 0) << distance;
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

// The record panel's state and the training's scores go through the same
// store as the rest.
TEST_F(Settings, TheRecordPanelAndTheScoresRoundTrip) {
    TWindowSettings saved;
    saved.RecordShown = true;
    saved.Score(3) = {4, 2, 1, 2};
    saved.Score(MaxStoredDistance) = {1, 1, 1, 1};
    SaveWindowSettings(saved);
    const TWindowSettings loaded = LoadWindowSettings();
    EXPECT_TRUE(loaded.RecordShown);
    for (int32_t distance : {3, MaxStoredDistance}) {
        EXPECT_EQ(loaded.Score(distance).Tries, saved.Score(distance).Tries) << distance;
        EXPECT_EQ(loaded.Score(distance).SolvedOptimally, saved.Score(distance).SolvedOptimally) << distance;
        EXPECT_EQ(loaded.Score(distance).Streak, saved.Score(distance).Streak) << distance;
        EXPECT_EQ(loaded.Score(distance).BestStreak, saved.Score(distance).BestStreak) << distance;
    }
    EXPECT_EQ(loaded.Score(4).Tries, 0);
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

// Something other than a regular file at the file's path is not opened: a
// FIFO would block the read until a writer came, a device can give bytes
// without end. The window starts with the defaults, and a save leaves the
// thing as it is.
TEST_F(Settings, WhatIsNoRegularFileIsNotOpened) {
    const QByteArray path = QFile::encodeName(WindowSettingsFile());
    const struct {
        const char* name;
        std::function<bool()> make;
        bool fifo;
    } cases[] = {
        {"a FIFO", [&] { return mkfifo(path.constData(), 0600) == 0; }, true},
        {"a device", [&] { return symlink("/dev/zero", path.constData()) == 0; }, false},
    };
    for (const auto& c : cases) {
        Remove();
        ASSERT_TRUE(c.make()) << c.name;
        ExpectDefaults(LoadWindowSettings());
        TWindowSettings saved;
        saved.ZoomPercent = 200;
        SaveWindowSettings(saved);
        struct stat after {};
        ASSERT_EQ(lstat(path.constData(), &after), 0) << c.name;
        EXPECT_EQ(c.fifo ? S_ISFIFO(after.st_mode) : S_ISLNK(after.st_mode), true) << c.name << " left as it was";
        ExpectDefaults(LoadWindowSettings());

        testing::TScratchDirectory directory;
        testing::TWindowUnderTest window(false);
        ASSERT_TRUE(window.StartAndWaitUntilReady()) << c.name;
        EXPECT_EQ(window.Form().Zoom(), 100) << c.name;
    }
}

// Every stored number is read within its range; one outside reads as the
// default, the others of the same group are kept.
TEST_F(Settings, NumbersOutsideTheirRangeReadAsDefaults) {
    const struct {
        const char* content;
        TDistanceScore expected;
    } cases[] = {
        {"[training]\ndistance03\\tries=-7\ndistance03\\optimal=2\n", {0, 2, 0, 0}},
        {"[training]\ndistance03\\tries=5\ndistance03\\best_streak=99999999999\n", {5, 0, 0, 0}},
        {"[training]\ndistance03\\tries=1000000001\ndistance03\\streak=1000000000\n", {0, 0, 1'000'000'000, 0}},
        {"[training]\ndistance03\\tries=7x\ndistance03\\optimal=3.5\ndistance03\\best_streak=4\n", {0, 0, 0, 4}},
    };
    for (const auto& c : cases) {
        Write(c.content);
        const TDistanceScore score = LoadWindowSettings().Score(3);
        EXPECT_EQ(score.Tries, c.expected.Tries) << c.content;
        EXPECT_EQ(score.SolvedOptimally, c.expected.SolvedOptimally) << c.content;
        EXPECT_EQ(score.Streak, c.expected.Streak) << c.content;
        EXPECT_EQ(score.BestStreak, c.expected.BestStreak) << c.content;
    }
    const QByteArray places[] = {"zoom=2147483748\n", "zoom=-100\n", "random\\distance=4294967297\n",
                                 "random\\distance=0\n"};
    for (const QByteArray& content : places) {
        Write(content);
        ExpectDefaults(LoadWindowSettings());
    }
}

// The scores box shows what was read through the check: no negative count,
// no count wrapped round.
TEST_F(Settings, TheScoresShownAreTheCheckedOnes) {
    Write("[training]\ndistance03\\tries=-7\ndistance03\\best_streak=99999999999\n"
          "distance04\\tries=1000000000\ndistance04\\optimal=1000000000\ndistance04\\best_streak=1000000000\n");
    testing::TScratchDirectory directory;
    testing::TWindowUnderTest window(false);
    ASSERT_TRUE(window.StartAndWaitUntilReady());
    window.Form().ShowTrainingScores();
    ASSERT_FALSE(window.Messages.empty());
    const QString shown = window.Messages.back();
    EXPECT_FALSE(shown.contains(QStringLiteral("-7"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("1215752191"))) << shown.toStdString();
    // The count itself, whatever digit groups the language writes.
    QString digits = shown;
    digits.remove(QRegularExpression(QStringLiteral("[\\s,.\\x{00A0}\\x{202F}]")));
    EXPECT_TRUE(digits.contains(QStringLiteral("1000000000"))) << shown.toStdString();
}

// A count at its greatest, kept and counted again, stays at its greatest.
TEST_F(Settings, AScoreAtItsGreatestStaysThere) {
    TWindowSettings saved;
    saved.Score(3) = {MaxScoreCount, MaxScoreCount, 0, MaxScoreCount};
    SaveWindowSettings(saved);
    TWindowSettings loaded = LoadWindowSettings();
    loaded.Score(3).Count(true);
    SaveWindowSettings(loaded);
    const TDistanceScore score = LoadWindowSettings().Score(3);
    EXPECT_EQ(score.Tries, MaxScoreCount);
    EXPECT_EQ(score.SolvedOptimally, MaxScoreCount);
    EXPECT_EQ(score.Streak, 1);
    EXPECT_EQ(score.BestStreak, MaxScoreCount);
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
        window.Form().ReplaceTable(testing::TableNearTheHouse(3));
        window.DistanceAnswers.push_back(3);
        window.Form().ShowRandomPuzzle();
        window.Form().ReplaceTable(nullptr);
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
