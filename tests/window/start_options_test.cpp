// The program's command line and the folder it works in.
#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/board_setups.h"
#include "model/position.h"
#include "window/start_options.h"

namespace staircase {
namespace {

// Builds the full argument list as Qt hands it over, with the program's name in front.
// ParseStartOptions takes that first entry for the name, so without it the first real argument
// would be lost.
TStartOptions Parse(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("staircase")};
    for (const char* argument : arguments) list << QString::fromUtf8(argument);
    return ParseStartOptions(list);
}

// An empty ExitStatus means the program goes on to open its window. The tests below see 0 for an
// answered question and 2 for a refusal.
TEST(StartOptions, NoArgumentsChangeNothing) {
    const TStartOptions options = Parse({});
    EXPECT_FALSE(options.ExitStatus.has_value());
    EXPECT_FALSE(options.Position.has_value());
    EXPECT_FALSE(options.DataHome);
    EXPECT_TRUE(options.Output.empty());
    EXPECT_TRUE(options.Error.empty());
}

// Each parameter is a list of arguments without the program's name, so that a case can spread one
// position over several of them.
class PositionArgument : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(PositionArgument, IsShownOnceReady) {
    QStringList list{QStringLiteral("staircase")};
    for (const char* argument : GetParam()) list << QString::fromUtf8(argument);
    const TStartOptions options = ParseStartOptions(list);
    EXPECT_FALSE(options.ExitStatus.has_value()) << options.Error;
    ASSERT_TRUE(options.Position.has_value());
    EXPECT_EQ(*options.Position, StartPosition);
}

// All four cases name the same ten squares: one quoted argument, several arguments in reverse
// order with capitals and commas, the position's number, and that number after a switch.
INSTANTIATE_TEST_SUITE_P(Window, PositionArgument,
                         ::testing::Values(std::vector<const char*>{"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"},
                                           std::vector<const char*>{"C6,D5,C5", "E4", "d4", "c4 f3 e3 d3 c3"},
                                           std::vector<const char*>{"253873520"},
                                           std::vector<const char*>{"--data-home", "253873520"}));

TEST(StartOptions, DataHome) {
    const TStartOptions options = Parse({"--data-home"});
    EXPECT_FALSE(options.ExitStatus.has_value());
    EXPECT_TRUE(options.DataHome);
    EXPECT_FALSE(options.Position.has_value());
}

TEST(StartOptions, HelpAndVersionAnswerOnStandardOutput) {
    // The version text is read from Qt's application-wide setting, so it has to be set before
    // parsing.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    for (const char* help : {"--help", "-h"}) {
        const TStartOptions options = Parse({help});
        // ExitStatus is an optional, and an empty one is unequal to 0, so this also fails when the
        // parser did not end the program.
        ASSERT_EQ(options.ExitStatus, 0) << help;
        EXPECT_NE(options.Output.find("--data-home"), std::string::npos) << options.Output;
        // Qt's command line parser prints this placeholder for the program's name when there is no
        // application object.
        EXPECT_EQ(options.Output.find("<executable_name>"), std::string::npos) << options.Output;
        EXPECT_EQ(options.Output.find("--help-all"), std::string::npos) << options.Output;
        EXPECT_NE(options.Output.find("position"), std::string::npos) << options.Output;
        EXPECT_TRUE(options.Error.empty());
    }
    // The same three forms as staircase-cli's.
    for (const char* asked : {"--version", "-v", "-V"}) {
        const TStartOptions version = Parse({asked});
        ASSERT_EQ(version.ExitStatus, 0) << asked;
        EXPECT_EQ(version.Output, QCoreApplication::applicationName().toStdString() + " 1.0\n") << asked;
    }
}

class BadArguments : public ::testing::TestWithParam<std::vector<const char*>> {};

// Bad arguments end the program with status 2 and a one-line reason.
TEST_P(BadArguments, EndWithAReason) {
    QStringList list{QStringLiteral("staircase")};
    for (const char* argument : GetParam()) list << QString::fromUtf8(argument);
    const TStartOptions options = ParseStartOptions(list);
    ASSERT_EQ(options.ExitStatus, 2);
    EXPECT_TRUE(options.Output.empty());
    // rfind with start 0 can match only at index 0, which makes this a test for the prefix.
    EXPECT_EQ(options.Error.rfind("staircase: ", 0), 0u) << options.Error;
    EXPECT_FALSE(options.Position.has_value());
}

// In order: an unknown option, too few squares, a square off the board, a number one past the last
// position (36 squares taken ten at a time give 254186856, counted from 0), and a word that is
// neither squares nor a number.
INSTANTIATE_TEST_SUITE_P(Window, BadArguments,
                         ::testing::Values(std::vector<const char*>{"--frobnicate"},
                                           std::vector<const char*>{"c3 d3 e3"},
                                           std::vector<const char*>{"c3 d3 e3 f3 c4 d4 e4 c5 d5 z9"},
                                           std::vector<const char*>{"254186856"},
                                           std::vector<const char*>{"hello"}));

// Sets an environment variable for the life of the object, or unsets it.
class TEnvironment {
public:
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned. A null value unsets the variable, while "" sets it to an empty
    // text.
    TEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* previous = std::getenv(name)) previous_ = previous;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was set but empty comes back empty, not unset, since previous_ then holds an
    // empty string.
    ~TEnvironment() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> previous_;
};

struct TDataHomeCase {
    const char* DataHome;  // XDG_DATA_HOME, or null for unset
    const char* Home;
    const char* Expected;
};

class DataHomeFolder : public ::testing::TestWithParam<TDataHomeCase> {};

TEST_P(DataHomeFolder, FollowsTheDesktopsRules) {
    TEnvironment data("XDG_DATA_HOME", GetParam().DataHome);
    TEnvironment home("HOME", GetParam().Home);
    EXPECT_EQ(DataHomeDirectory(), std::filesystem::path(GetParam().Expected));
}

// Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
// .local/share under HOME, and the program's own folder is added in either case.
INSTANTIATE_TEST_SUITE_P(Window, DataHomeFolder,
                         ::testing::Values(TDataHomeCase{"/data", "/home/u", "/data/staircase"},
                                           TDataHomeCase{nullptr, "/home/u", "/home/u/.local/share/staircase"},
                                           TDataHomeCase{"", "/home/u", "/home/u/.local/share/staircase"},
                                           TDataHomeCase{"relative", "/home/u", "/home/u/.local/share/staircase"}));

TEST(DataHome, WithoutAnyHomeIsAnError) {
    TEnvironment data("XDG_DATA_HOME", nullptr);
    TEnvironment home("HOME", nullptr);
    EXPECT_THROW(DataHomeDirectory(), std::runtime_error);
}

// The folder is made when missing and becomes the working directory.
TEST(DataHome, IsCreatedAndEntered) {
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("staircase-data-home-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left; otherwise the folder
    // might already exist and its creation would go untested.
    std::filesystem::remove_all(root);
    {
        // Neither "nested" nor "share" exists yet, so EnterDataHome has to make three levels below
        // a root that is missing too.
        TEnvironment data("XDG_DATA_HOME", (root / "nested" / "share").c_str());
        EnterDataHome();
        EXPECT_EQ(std::filesystem::current_path(), root / "nested" / "share" / "staircase");
        EnterDataHome();  // a second time finds it there
        EXPECT_EQ(std::filesystem::current_path(), root / "nested" / "share" / "staircase");
    }
    // Leave the folder before deleting it, or the process would stand in a directory that is gone.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}

// The desktop menu starts the program in the user's data folder.
TEST(DesktopEntry, StartsInTheDataFolder) {
    std::ifstream entry(STAIRCASE_DESKTOP_FILE);
    ASSERT_TRUE(entry) << STAIRCASE_DESKTOP_FILE;
    std::vector<std::string> exec;
    for (std::string line; std::getline(entry, line);)
        if (line.rfind("Exec=", 0) == 0) exec.push_back(line);
    // Comparing the whole list also fails on a missing Exec line or on a second one.
    EXPECT_EQ(exec, std::vector<std::string>{"Exec=staircase --data-home"});
}

}  // namespace
}  // namespace staircase
