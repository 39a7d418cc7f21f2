// Every message the window shows is wholly in the interface language: the
// errors of the table, its file and its folder are worded by the window from
// the data the core gives, never passed on in the core's English.
#include <fcntl.h>
#include <unistd.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "model/position_index.h"
#include "parallel/worker_team.h"
#include "table/build_lock.h"
#include "table/data_file.h"
#include "table/file_error.h"
#include "table/table_file.h"
#include "table/table_name.h"
#include "window/core_error_text.h"
#include "window/interface_language.h"
#include "file_size_limit.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::TScratchDirectory;
using testing::TWindowUnderTest;

// A table file of the right size whose first byte is `first` and whose other
// bytes are holes (zeros), made without writing 254 MB.
void WriteSparseTable(const std::filesystem::path& path, char first) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, &first, 1, 0), 1);
    ASSERT_EQ(::ftruncate(fd, PositionCount), 0);
    ::close(fd);
}

// What a case leaves in force while the window starts: a lock, a limit, a
// fault put into the file reads.
using THeld = std::shared_ptr<void>;

struct TMessageCase {
    const char* Name;
    // Sets the folder up before the window starts.
    std::function<THeld(const std::filesystem::path& folder)> Prepare;
    bool BuildAnswer = false;
    // Run once the window is ready, to provoke a message of its own.
    std::function<void(TForm1&)> Provoke = {};
};

const std::vector<TMessageCase>& Cases() {
    static const std::vector<TMessageCase> cases = {
        {"damaged: wrong size",
         [](const std::filesystem::path& folder) {
             std::ofstream(DataFilePath(folder), std::ios::binary) << "damaged";
             return THeld();
         }},
        {"damaged: a byte above the greatest distance",
         [](const std::filesystem::path& folder) {
             WriteSparseTable(DataFilePath(folder), 17);
             return THeld();
         }},
        {"missing file behind a link",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_symlink("gone.dat", DataFilePath(folder));
             return THeld();
         }},
        {"a directory at the table's name",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(DataFilePath(folder));
             return THeld();
         }},
        {"the open fails",
         [](const std::filesystem::path& folder) {
             WriteSparseTable(DataFilePath(folder), 0);
             return THeld(std::make_shared<InjectedTableFileFaults>(
                 TableFileFaults{[](const std::filesystem::path&) { return EIO; }, {}}));
         }},
        {"a read fails",
         [](const std::filesystem::path& folder) {
             const std::filesystem::path path = DataFilePath(folder);
             WriteSparseTable(path, 0);
             return THeld(std::make_shared<InjectedTableFileFaults>(TableFileFaults{
                 {}, [path](int64_t, size_t) -> size_t { throw DataFileError(EIO, FileOperation::Read, path); }}));
         }},
        {"a worker thread the system will not start",
         [](const std::filesystem::path& folder) {
             WriteSparseTable(DataFilePath(folder), 0);
             return THeld(std::make_shared<InjectedWorkerFaults>(WorkerFaults{
                 [](int32_t) { throw std::system_error(EAGAIN, std::generic_category()); }, {}}));
         }},
        {"the working folder gone",
         [](const std::filesystem::path& folder) {
             const std::filesystem::path gone = folder / "gone";
             std::filesystem::create_directory(gone);
             std::filesystem::current_path(gone);
             std::filesystem::remove(gone);
             return THeld();
         }},
        {"folder: a file size limit below the table's size",
         [](const std::filesystem::path&) { return THeld(std::make_shared<testing::FileSizeLimit>(100'000'000)); },
         true},
        {"folder: a build already running",
         [](const std::filesystem::path& folder) { return THeld(std::make_shared<BuildLock>(folder)); }, true},
        {"training without a table, and the training scores", [](const std::filesystem::path&) { return THeld(); },
         false,
         [](TForm1& form) {
             form.StartTraining();
             form.Menu().TrainingScores->trigger();
         }},
    };
    return cases;
}

// The messages of one case's window, the scratch folder's name taken out so
// that only the window's own words are left.
std::vector<QString> MessagesOf(const TMessageCase& c, TLanguage language) {
    InstallInterfaceLanguage(language);
    TScratchDirectory directory;
    const THeld held = c.Prepare(directory.Path());
    TWindowUnderTest window(c.BuildAnswer);
    EXPECT_TRUE(window.StartAndWaitUntilReady());
    if (c.Provoke) c.Provoke(window.Form());
    std::vector<QString> messages;
    for (QString message : window.Messages)
        messages.push_back(message.replace(QString::fromStdString(directory.Path().string()), QStringLiteral("DIR")));
    return messages;
}

class MessageLanguage : public ::testing::Test {
protected:
    void TearDown() override { InstallInterfaceLanguage(TLanguage::Russian); }
};

TEST_F(MessageLanguage, EnglishMessagesHaveNoRussianLetter) {
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const TMessageCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<QString> messages = MessagesOf(c, TLanguage::English);
        ASSERT_FALSE(messages.empty());
        for (const QString& message : messages) {
            // The table's own file name is Russian; it is a name, not a word.
            QString words = message;
            words.remove(QString::fromUtf8(DataFileName));
            EXPECT_FALSE(words.contains(cyrillic)) << message.toStdString();
        }
    }
}

TEST_F(MessageLanguage, RussianMessagesHaveNoEnglishFromTheCore) {
    // Words of the core's and the tool's English texts. The system's own
    // reason (strerror) may be English where no Russian locale is installed.
    const QRegularExpression english(QStringLiteral(
        "\\b(cannot|damaged|expected|found|offset|shrank|grew|regular|link|already|running|limit|needs|training|table)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const TMessageCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<QString> messages = MessagesOf(c, TLanguage::Russian);
        ASSERT_FALSE(messages.empty());
        for (const QString& message : messages) {
            EXPECT_FALSE(message.contains(english)) << message.toStdString();
            EXPECT_TRUE(message.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
                << message.toStdString();
        }
    }
}

// Every kind of error the core reports, worded in both languages: the
// English has no Russian letter and differs from the Russian, and neither is
// the core's own English.
TEST_F(MessageLanguage, EveryKindOfCoreErrorIsWordedInBothLanguages) {
    const std::filesystem::path file = "/data/table.dat";
    std::vector<std::shared_ptr<std::exception>> errors;
    for (int operation = 0; operation <= static_cast<int>(FileOperation::KeepAppearedFile); ++operation)
        errors.push_back(std::make_shared<DataFileError>(EIO, static_cast<FileOperation>(operation), file,
                                                         "/data/new.dat", 100));
    for (int kind = 0; kind <= static_cast<int>(TableDamage::Kind::Grew); ++kind)
        errors.push_back(std::make_shared<DamagedDataFile>(
            file, TableDamage{static_cast<TableDamage::Kind>(kind), 7, 123, 17}));
    for (int type = 0; type <= static_cast<int>(FileType::Unexaminable); ++type)
        for (const bool link : {false, true}) {
            TableName name;
            name.Kind = type == static_cast<int>(FileType::RegularFile) ? NameKind::RegularFile : NameKind::Other;
            name.Type = static_cast<FileType>(type);
            name.IsLink = link;
            name.LinkText = "elsewhere.dat";
            errors.push_back(std::make_shared<NotARegularDataFile>(file, name));
            errors.push_back(std::make_shared<TableNameTaken>(file, name));
        }
    errors.push_back(std::make_shared<BuildAlreadyRunning>("/data", "/data/table.dat.lock"));
    errors.push_back(std::make_shared<WorkerNotStarted>(EAGAIN));
    errors.push_back(std::make_shared<std::bad_alloc>());
    errors.push_back(std::make_shared<std::filesystem::filesystem_error>(
        "English", file, std::make_error_code(std::errc::permission_denied)));
    errors.push_back(std::make_shared<std::filesystem::filesystem_error>(
        "English", std::make_error_code(std::errc::permission_denied)));

    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const auto& error : errors) {
        SCOPED_TRACE(error->what());
        InstallInterfaceLanguage(TLanguage::Russian);
        const QString russian = CoreErrorText(*error);
        InstallInterfaceLanguage(TLanguage::English);
        const QString english = CoreErrorText(*error);
        EXPECT_TRUE(russian.contains(cyrillic)) << russian.toStdString();
        EXPECT_FALSE(english.contains(cyrillic)) << english.toStdString();
        EXPECT_FALSE(russian.contains(QString::fromUtf8(error->what()))) << russian.toStdString();
        EXPECT_FALSE(english.contains(QString::fromUtf8(error->what()))) << english.toStdString();
    }
}

}  // namespace
}  // namespace staircase
