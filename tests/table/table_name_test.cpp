// What stands at the table's name, and the one answer every reader and the
// build give for it: a link to a table is a table; a link to a missing file
// or to something else is reported as such; a directory or a FIFO is never
// built over; a replaced link is replaced itself, never what it points to.
#include "table/table_name.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "table/data_file.h"
#include "table/table_file.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::ScratchFolder;

class TableNameTest : public ::testing::Test {
protected:
    ScratchFolder folder_{"staircase-name"};
    const fs::path directory_ = folder_.Path();
    const fs::path table_ = DataFilePath(directory_);
};

TEST_F(TableNameTest, EachKindOfNameGetsOneAnswer) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& table, const fs::path& directory)> make;
        std::string what;            // WhatIsThere, with FOLDER for the scratch folder
        const char* buildWithout;    // CheckTableNameForBuild without replace: the refusal, or nullptr
        const char* buildWith;       // with replace
        const char* read;            // TableFile::Open: the refusal, "none" for nullopt, "" for a file
    };
    const auto link = [](const char* target) {
        return [target](const fs::path& table, const fs::path&) { fs::create_symlink(target, table); };
    };
    const std::vector<Case> cases = {
        {"nothing", [](const fs::path&, const fs::path&) {}, "it is a missing file", nullptr, nullptr, "none"},
        {"a file", [](const fs::path& table, const fs::path&) { std::ofstream(table) << "x"; },
         "it is a regular file", "a table is already there", nullptr, ""},
        {"a directory", [](const fs::path& table, const fs::path&) { fs::create_directory(table); },
         "it is a directory", "it is a directory", "it is a directory", "Is a directory"},
        {"a FIFO", [](const fs::path& table, const fs::path&) { ::mkfifo(table.c_str(), 0644); }, "it is a FIFO",
         "it is a FIFO", "it is a FIFO", "it is a FIFO, not a regular file"},
        {"a dangling link", link("missing.dat"), "it is a link to a missing file 'missing.dat'",
         "it is a link to a missing file 'missing.dat'", nullptr, "it is a link to a missing file 'missing.dat'"},
        {"a link to a file",
         [](const fs::path& table, const fs::path& directory) {
             std::ofstream(directory / "real.dat") << "x";
             fs::create_symlink("real.dat", table);
         },
         "it is a link to a regular file 'real.dat'", "a table is already there (a link to 'real.dat')", nullptr, ""},
        {"a link to a directory",
         [](const fs::path& table, const fs::path& directory) {
             fs::create_directory(directory / "sub");
             fs::create_symlink("sub", table);
         },
         "it is a link to a directory 'sub'", "it is a link to a directory 'sub'", nullptr, "Is a directory"},
        {"a link to a FIFO",
         [](const fs::path& table, const fs::path& directory) {
             ::mkfifo((directory / "pipe").c_str(), 0644);
             fs::create_symlink("pipe", table);
         },
         "it is a link to a FIFO 'pipe'", "it is a link to a FIFO 'pipe'", nullptr,
         "it is a link to a FIFO 'pipe', not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("staircase-name-case");
        const fs::path table = DataFilePath(folder.Path());
        c.make(table, folder.Path());
        EXPECT_EQ(WhatIsThere(LookAtTableName(table)), c.what);

        for (const bool replace : {false, true}) {
            const char* expected = replace ? c.buildWith : c.buildWithout;
            try {
                CheckTableNameForBuild(table, replace);
                EXPECT_EQ(expected, nullptr) << "not refused, replace " << replace;
            } catch (const TableNameTaken& taken) {
                ASSERT_NE(expected, nullptr) << taken.what();
                EXPECT_NE(std::string(taken.what()).find(expected), std::string::npos) << taken.what();
                EXPECT_NE(std::string(taken.what()).find(QuotedPath(table)), std::string::npos) << taken.what();
            }
        }

        std::string read;
        try {
            read = TableFile::Open(table) ? "" : "none";
        } catch (const std::exception& refused) {
            read = refused.what();
        }
        if (std::string(c.read).empty() || std::string(c.read) == "none")
            EXPECT_EQ(read, c.read);
        else
            EXPECT_NE(read.find(c.read), std::string::npos) << read;
    }
}

// build --force over a link: the save renames its file over the link, and
// the file the link pointed to is left as it was.
TEST_F(TableNameTest, ReplacingALinkLeavesItsTargetAlone) {
    const fs::path target = directory_ / "elsewhere.dat";
    std::ofstream(target) << "not to be touched";
    fs::create_symlink(target, table_);
    CheckTableNameForBuild(table_, true);
    TBuf buffer;
    ASSERT_TRUE(SaveDatabase(buffer, table_));
    EXPECT_FALSE(fs::is_symlink(table_));
    EXPECT_EQ(fs::file_size(table_), static_cast<uintmax_t>(PositionCount));
    EXPECT_EQ(fs::file_size(target), 17u);
}

}  // namespace
}  // namespace staircase
