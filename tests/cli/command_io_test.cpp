// The tool's loading of the table, in process: a table that goes between the
// look for it and the load is no table, with the same message. Reading
// input lines: a read that fails is the command's failure.
#include "cli/command_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ios>
#include <streambuf>
#include <system_error>
#include <string>

#include "scratch_folder.h"
#include "table/data_file.h"

namespace staircase::cli {
namespace {

std::string FailureOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const CommandFailure& failure) {
        return failure.what();
    }
    return "loaded";
}

TEST(LoadTable, ATableGoneBeforeItIsOpenedIsNoTable) {
    const testing::ScratchFolder folder("staircase-load");
    const std::string missing = FailureOf([&] { LoadTable(folder.Path()); });
    EXPECT_EQ(missing.rfind("no distance table at ", 0), 0u) << missing;
    // What LoadTable does once it has seen a file: the file is gone now.
    EXPECT_EQ(FailureOf([&] { LoadTableFile(DataFilePath(folder.Path())); }), missing);
}

// A stream whose read fails after its first line, as the file buffer of
// standard input does when the system's read fails.
class FailingInput : public std::streambuf {
public:
    FailingInput() { setg(text_, text_, text_ + 5); }

protected:
    int_type underflow() override {
        throw std::ios_base::failure("basic_filebuf::underflow error reading the file",
                                     std::error_code(EIO, std::system_category()));
    }

private:
    char text_[6] = "e3f4\n";
};

TEST(NextInputLine, AFailedReadIsACommandFailureNamingStandardInput) {
    FailingInput input;
    InputLine line;
    ASSERT_TRUE(NextInputLine(input, line));
    EXPECT_EQ(line.Text, "e3f4");
    const std::string failure = FailureOf([&] { NextInputLine(input, line); });
    EXPECT_EQ(failure, "cannot read standard input: " + std::error_code(EIO, std::system_category()).message());
}

}  // namespace
}  // namespace staircase::cli
