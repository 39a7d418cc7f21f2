// The build's progress caption, and builds that are stopped or fail early.
#include "database/build.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "recording_display.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;

struct CaptionCase {
    int32_t layer;
    int32_t reached;
    double seconds;
    const char* separator;
    const char* caption;
};

const CaptionCase captionCases[] = {
    // The first report of every build: the goal counts among the 131,072.
    {1, 131'072, 0.2, ",", "Создание базы (1): 0,05%   0:00:00"},
    {9, 131'072'000, 3723.0, ",", "Создание базы (9): 51,57%   1:02:03"},
    {9, 131'072'000, 3723.0, ".", "Создание базы (9): 51.57%   1:02:03"},
    // Parts of a second are cut off, not rounded.
    {12, 254'148'608, 59.999, ",", "Создание базы (12): 99,98%   0:00:59"},
    // Whole days do not show.
    {16, 254'148'608, 25 * 3600.0, ",", "Создание базы (16): 99,98%   1:00:00"},
    {16, 254'148'608, 24 * 3600.0 - 1, ",", "Создание базы (16): 99,98%   23:59:59"},
    // A separator of more than one byte goes in whole.
    {3, 1'048'576, 317.0, "٫", "Создание базы (3): 0٫41%   0:05:17"},
    {1, 254'186'856, 10.0, ",", "Создание базы (1): 100,00%   0:00:10"},
};

TEST(ProgressCaption, ReadsAsTheWindowShowsIt) {
    for (const CaptionCase& c : captionCases)
        EXPECT_EQ(ProgressCaption(c.layer, c.reached, c.seconds, c.separator), c.caption);
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_.empty()) unsetenv(name_);
        else setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

TEST(UserDecimalSeparator, FollowsTheEnvironment) {
    {
        ScopedVariable all("LC_ALL", "C");
        EXPECT_EQ(UserDecimalSeparator(), ".");
    }
#ifdef TEST_LOCALE_DIR
    // The Russian locale compiled for these tests has a decimal comma.
    ScopedVariable path("LOCPATH", TEST_LOCALE_DIR);
    locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(nullptr));
    if (russian == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "the test locale could not be compiled";
    freelocale(russian);
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        const char* separator;
    };
    // LC_ALL comes first, then LC_NUMERIC, then LANG; an empty one is not set.
    const Case cases[] = {
        {"ru_RU.UTF-8", "C", "C", ","},
        {"", "ru_RU.UTF-8", "C", ","},
        {"", "C", "ru_RU.UTF-8", "."},
        {"", "", "ru_RU.UTF-8", ","},
        {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", "."},
    };
    for (const Case& c : cases) {
        ScopedVariable all("LC_ALL", c.all);
        ScopedVariable numeric("LC_NUMERIC", c.numeric);
        ScopedVariable lang("LANG", c.lang);
        EXPECT_EQ(UserDecimalSeparator(), c.separator) << c.all << " / " << c.numeric << " / " << c.lang;
    }
#else
    GTEST_SKIP() << "no localedef to compile a locale with a decimal comma";
#endif
}

TEST(UserDecimalSeparator, FallsBackToAPointForAnUnknownLocale) {
    ScopedVariable all("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(UserDecimalSeparator(), ".");
}

// A fresh empty directory per test.
class BuildDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = fs::temp_directory_path() / (std::string("staircase-build-") + info->name() + "-" +
                                                  std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override { fs::remove_all(directory_); }
    bool DirectoryIsEmpty() const { return fs::is_empty(directory_); }

    fs::path directory_;
};

TEST_F(BuildDirectory, StopInTheMiddleLeavesNoFile) {
    std::atomic<bool> stop{false};
    RecordingDisplay display;
    // The first progress report asks the build to stop, as a window would
    // when its user closes it.
    display.OnMessages = [&] { stop.store(true); };
    BuildOptions options{directory_, 0, &stop};
    EXPECT_THROW(BuildDatabase(display, options), BuildStopped);
    EXPECT_TRUE(DirectoryIsEmpty());

    // The column widths come first, then the one report that stopped it.
    ASSERT_GE(display.Calls.size(), 2u);
    EXPECT_EQ(display.Calls[0].kind, DisplayCall::ColumnWidth);
    EXPECT_EQ(display.Calls[0].column, 0);
    EXPECT_EQ(display.Calls[0].row, 68);
    EXPECT_EQ(display.Calls[1].kind, DisplayCall::ColumnWidth);
    EXPECT_EQ(display.Calls[1].column, 1);
    EXPECT_EQ(display.Calls[1].row, 18);
    int32_t captions = 0;
    for (const DisplayCall& call : display.Calls) captions += call.kind == DisplayCall::Caption;
    EXPECT_EQ(captions, 1);
}

TEST_F(BuildDirectory, StopBeforeTheStartLeavesNoFile) {
    std::atomic<bool> stop{true};
    RecordingDisplay display;
    BuildOptions options{directory_, 1, &stop};
    EXPECT_THROW(BuildDatabase(display, options), BuildStopped);
    EXPECT_TRUE(DirectoryIsEmpty());
}

TEST_F(BuildDirectory, AFailingReportEndsTheBuildAndLeavesNoFile) {
    RecordingDisplay display;
    display.OnMessages = [] { throw std::runtime_error("window gone"); };
    BuildOptions options{directory_, 2, nullptr};
    EXPECT_THROW(BuildDatabase(display, options), std::runtime_error);
    EXPECT_TRUE(DirectoryIsEmpty());
}

}  // namespace
}  // namespace staircase
