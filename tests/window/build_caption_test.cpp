// The caption shown while the table is built, and the user's decimal
// separator that its percentage is written with.
#include "window/build_caption.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <string>

namespace staircase {
namespace {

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

}  // namespace
}  // namespace staircase
