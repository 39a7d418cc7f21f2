#include "table/data_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "table/block_reader.h"
#include "table/table_file.h"
#include "file_size_limit.h"
#include "scratch_folder.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;
using staircase::testing::FileSizeLimit;
using staircase::testing::ScratchFolder;

// Each test works in a directory of its own, removed afterwards.
class DataFile : public ::testing::Test {
protected:
    std::vector<std::string> Names() const { return folder_.Names(); }

    // A file of `size` zero bytes (sparse, so quick to make) with the given
    // bytes changed.
    fs::path MakeFile(int64_t size, const std::vector<std::pair<int64_t, uint8_t>>& changes = {}) {
        const fs::path path = DataFilePath(directory_);
        { std::ofstream create(path, std::ios::binary); }
        fs::resize_file(path, static_cast<uintmax_t>(size));
        return ChangeBytes(path, changes);
    }

    // A complete file that passes every check of the load (distance 1
    // everywhere but 0 at the house position), with the given bytes changed.
    fs::path MakeLoadableFile(const fs::path& path, const std::vector<std::pair<int64_t, uint8_t>>& changes = {}) {
        {
            std::ofstream create(path, std::ios::binary | std::ios::trunc);
            const std::string ones(1 << 20, '\1');
            for (int64_t written = 0; written < PositionCount; written += static_cast<int64_t>(ones.size()))
                create.write(ones.data(), std::min<int64_t>(static_cast<int64_t>(ones.size()), PositionCount - written));
        }
        ChangeBytes(path, {{GoalIndex, 0}});
        return ChangeBytes(path, changes);
    }

    static fs::path ChangeBytes(const fs::path& path, const std::vector<std::pair<int64_t, uint8_t>>& changes) {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        for (const auto& [offset, value] : changes) {
            file.seekp(offset);
            file.put(static_cast<char>(value));
        }
        return path;
    }

    const ScratchFolder folder_{"staircase-data"};
    const fs::path directory_ = folder_.Path();
};

// Compared a megabyte at a time with memcmp, which stays fast in unoptimised
// and sanitizer builds.
bool AllZero(const THuf& store) {
    static const std::vector<uint8_t> zeros(1 << 20);
    for (int64_t start = 0; start < HufByteCount; start += static_cast<int64_t>(zeros.size())) {
        const size_t size = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(zeros.size()), HufByteCount - start));
        if (std::memcmp(store.Data() + start, zeros.data(), size) != 0) return false;
    }
    return true;
}

// A distance for every index that is not a simple function of its slot: 1
// to 16, and 0 at the house position alone, as a loadable table has.
uint8_t PatternValue(int32_t index) {
    if (index == GoalIndex) return 0;
    return static_cast<uint8_t>(1 + ((index * 2'654'435'761u) >> 28));
}

TEST_F(DataFile, PathJoinsTheDirectoryAndTheRussianName) {
    EXPECT_EQ(DataFilePath("/data").string(), "/data/ГальмаДиагональ.dat");
}

// What the front ends see at the table's name before they load or offer a
// build: a link counts as there even when it leads nowhere, a folder that
// is a file has no table, and a folder that cannot be looked into is the
// folder's error, not a missing table.
TEST_F(DataFile, FindingTheFileTellsAFreeNameFromAFolderFault) {
    const fs::path empty = directory_ / "empty";
    const fs::path withFile = directory_ / "file";
    const fs::path withLink = directory_ / "link";
    const fs::path plainFile = directory_ / "plain";
    const fs::path loop = directory_ / "loop";
    fs::create_directories(empty);
    fs::create_directories(withFile);
    std::ofstream(DataFilePath(withFile)) << "x";
    fs::create_directories(withLink);
    fs::create_symlink(directory_ / "nowhere.dat", DataFilePath(withLink));
    std::ofstream(plainFile) << "x";
    fs::create_symlink(loop, loop);
    struct TCase {
        fs::path Folder;
        bool Present;
        bool FolderError;
    };
    for (const TCase& item : {TCase{empty, false, false}, TCase{withFile, true, false}, TCase{withLink, true, false},
                              TCase{plainFile, false, false}, TCase{loop, false, true}}) {
        const FoundDataFile found = FindDataFile(item.Folder);
        EXPECT_EQ(found.Path, DataFilePath(item.Folder));
        EXPECT_EQ(found.Present, item.Present) << item.Folder;
        EXPECT_EQ(static_cast<bool>(found.FolderError), item.FolderError) << item.Folder << ": " << found.FolderError.message();
    }
}

// Saves the pattern and loads it into a new store; returns the first index
// (among every `stride`-th) whose distance did not come back, or -1.
int32_t FirstMismatchAfterRoundTrip(const fs::path& path, int32_t stride) {
    {
        TBuf buffer;
        for (int32_t index = 0; index < PositionCount; ++index) buffer[index] = PatternValue(index);
        SaveDatabase(buffer, path);
    }
    THuf store;
    LoadDatabase(store, path);
    for (int32_t index = 0; index < PositionCount; index += stride)
        if (store.GetDistance(index) != PatternValue(index)) return index;
    if (store.GetDistance(PositionCount - 1) != PatternValue(PositionCount - 1)) return PositionCount - 1;
    return -1;
}

TEST_F(DataFile, SavedArrayLoadsBack) {
    const fs::path path = DataFilePath(directory_);
    EXPECT_EQ(FirstMismatchAfterRoundTrip(path, 9'973), -1);
    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(PositionCount));
    EXPECT_EQ(Names(), std::vector<std::string>{DataFileName});
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

TEST_F(DataFile, SavedArrayLoadsBackIndexByIndexSlow) {
    EXPECT_EQ(FirstMismatchAfterRoundTrip(DataFilePath(directory_), 1), -1);
}

TEST_F(DataFile, SaveReplacesAnExistingFile) {
    const fs::path path = MakeFile(10);
    TBuf buffer;
    buffer[PositionCount - 1] = 7;
    SaveDatabase(buffer, path);
    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(PositionCount));
    EXPECT_EQ(Names(), std::vector<std::string>{DataFileName});
}

TEST_F(DataFile, MissingFileLeavesTheStoreUntouched) {
    THuf store;
    store.SetDistance(5, 7);
    EXPECT_FALSE(LoadDatabase(store, DataFilePath(directory_)));
    EXPECT_EQ(store.GetDistance(5), 7);
    store.SetDistance(5, 0);
    EXPECT_TRUE(AllZero(store));
}

struct DamagedCase {
    const char* name;
    int64_t size;
    std::vector<std::pair<int64_t, uint8_t>> changes;
    std::vector<std::string> messageParts;
    // The same finding as data, for the front ends that word it themselves.
    TableDamage damage;
};

// A short file (which a plain block reader would take without complaint), a
// long one, bytes above the greatest distance, and zeros anywhere but at the
// house position (or none there) are all refused, with a message that says
// what was expected and what was found, and leave the store empty. The first
// damage in the file is named; within one block of the load a byte above the
// greatest distance comes before a misplaced 0.
TEST_F(DataFile, DamagedFilesAreRefusedAndLeaveTheStoreEmpty) {
    const std::vector<DamagedCase> cases = {
        {"empty", 0, {}, {"254186856 bytes", "found 0 bytes"}, {TableDamage::Kind::WrongSize, 0, 0, 0}},
        {"ten thousand bytes", 10'000, {}, {"254186856 bytes", "found 10000 bytes"}, {TableDamage::Kind::WrongSize, 10'000, 0, 0}},
        {"one byte too long", PositionCount + 1, {}, {"found 254186857 bytes"}, {TableDamage::Kind::WrongSize, PositionCount + 1, 0, 0}},
        {"byte 17", PositionCount, {{123'456, 17}}, {"at most 16", "found 17 at offset 123456"}, {TableDamage::Kind::AboveLimit, 0, 123'456, 17}},
        {"byte 31", PositionCount, {{300'000, 31}}, {"found 31 at offset 300000"}, {TableDamage::Kind::AboveLimit, 0, 300'000, 31}},
        {"byte 32", PositionCount, {{123'456, 32}}, {"at most 16", "found 32 at offset 123456"}, {TableDamage::Kind::AboveLimit, 0, 123'456, 32}},
        {"NotReached left by a build",
         PositionCount,
         {{PositionCount - 1, NotReached}, {PositionCount - 2, 255}},
         {"found 255 at offset 254186854"}, {TableDamage::Kind::AboveLimit, 0, 254186854, 255}},
        {"a byte too great and a zero in one block", PositionCount, {{5, 0}, {1000, 20}}, {"found 20 at offset 1000"}, {TableDamage::Kind::AboveLimit, 0, 1000, 20}},
        {"a zero blocks before a byte too great", PositionCount, {{5, 0}, {200'000, 20}}, {"found 0 at offset 5"}, {TableDamage::Kind::ZeroElsewhere, 0, 5, 0}},
        {"house position not 0", PositionCount, {{GoalIndex, 1}}, {"house position (index 44989)", "found 1"}, {TableDamage::Kind::HouseNotZero, 0, GoalIndex, 1}},
        {"another 0", PositionCount, {{7, 0}}, {"may have distance 0", "found 0 at offset 7"}, {TableDamage::Kind::ZeroElsewhere, 0, 7, 0}},
        {"a zero at the end", PositionCount, {{PositionCount - 1, 0}}, {"found 0 at offset 254186855"}, {TableDamage::Kind::ZeroElsewhere, 0, PositionCount - 1, 0}},
        {"all zero (the sparse file)", -1, {}, {"found 0 at offset 0"}, {TableDamage::Kind::ZeroElsewhere, 0, 0, 0}},
    };
    // The complete files are one loadable file, changed for each case and
    // put back afterwards.
    const fs::path loadable = MakeLoadableFile(directory_ / "loadable.dat");
    THuf store;
    for (const DamagedCase& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        std::vector<std::pair<int64_t, uint8_t>> restore;
        for (const auto& [offset, value] : damaged.changes) restore.emplace_back(offset, offset == GoalIndex ? 0 : 1);
        const fs::path path = damaged.size == PositionCount ? ChangeBytes(loadable, damaged.changes)
                              : damaged.size < 0         ? MakeFile(PositionCount)
                                                         : MakeFile(damaged.size, damaged.changes);
        const struct Restore {
            const fs::path& path;
            const std::vector<std::pair<int64_t, uint8_t>>& changes;
            ~Restore() { ChangeBytes(path, changes); }
        } putBack{loadable, restore};
        try {
            LoadDatabase(store, path);
            ADD_FAILURE() << "no error";
        } catch (const DamagedDataFile& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            for (const std::string& part : damaged.messageParts)
                EXPECT_NE(message.find(part), std::string::npos) << message;
            EXPECT_EQ(error.Path, path);
            EXPECT_EQ(error.Damage.What, damaged.damage.What);
            EXPECT_EQ(error.Damage.FoundSize, damaged.damage.FoundSize);
            EXPECT_EQ(error.Damage.Offset, damaged.damage.Offset);
            EXPECT_EQ(error.Damage.Value, damaged.damage.Value);
        }
        EXPECT_TRUE(AllZero(store));
    }
}

TEST_F(DataFile, LoadableFileLoads) {
    const fs::path path = MakeLoadableFile(DataFilePath(directory_), {{1000, 16}});
    THuf store;
    EXPECT_TRUE(LoadDatabase(store, path));
    EXPECT_EQ(store.GetDistance(GoalIndex), 0);
    EXPECT_EQ(store.GetDistance(1000), 16);
    EXPECT_EQ(store.GetDistance(PositionCount - 1), 1);
}

TEST_F(DataFile, LoadStopsWhenAskedAndLeavesTheStoreEmpty) {
    const fs::path path = MakeLoadableFile(DataFilePath(directory_));
    THuf store;
    const std::atomic<bool> stop{true};
    EXPECT_THROW(LoadDatabase(store, path, &stop), LoadStopped);
    EXPECT_TRUE(AllZero(store));
}

// Opening a FIFO for reading blocks until a writer comes, forever if none
// does; devices may never end. The load refuses them at once. A load that
// blocks all the same is freed by opening the FIFO's other end, so that the
// test fails instead of hanging.
TEST_F(DataFile, FifosAndDevicesAreRefusedWithoutBlocking) {
    const fs::path fifo = DataFilePath(directory_);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), fs::path("/dev/null")}) {
        SCOPED_TRACE(path.string());
        auto outcome = std::make_shared<std::promise<std::string>>();
        std::future<std::string> result = outcome->get_future();
        std::thread([outcome, path] {
            THuf store;
            try {
                LoadDatabase(store, path);
                outcome->set_value("loaded");
            } catch (const NotARegularDataFile& refused) {
                outcome->set_value(AllZero(store) ? refused.what() : "store touched");
            } catch (const std::exception& failure) {
                outcome->set_value(std::string("other error: ") + failure.what());
            }
        }).detach();
        if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the load blocked";
            const int unblock = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            result.wait();
            ::close(unblock);
            continue;
        }
        const std::string message = result.get();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
        if (path == fifo) {
            EXPECT_NE(message.find("a FIFO"), std::string::npos) << message;
        }
    }
}

TEST_F(DataFile, UnreadablePathsRaiseTheSystemError) {
    THuf store;
    const fs::path directoryInTheWay = DataFilePath(directory_);
    fs::create_directory(directoryInTheWay);
    const fs::path loop = directory_ / "loop.dat";
    fs::create_symlink(loop, loop);
    for (const auto& [path, error] : {std::pair{directoryInTheWay, EISDIR}, std::pair{loop, ELOOP}}) {
        try {
            LoadDatabase(store, path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const DataFileError& failure) {
            EXPECT_EQ(failure.code().value(), error) << failure.what();
            EXPECT_NE(std::string(failure.what()).find(path.string()), std::string::npos) << failure.what();
            EXPECT_EQ(failure.Path, path);
        }
    }
    EXPECT_TRUE(AllZero(store));
}

// Each failing save raises the system's error and leaves neither the final
// file nor a temporary file behind.
TEST_F(DataFile, FailedSavesLeaveNoFile) {
    TBuf buffer;
    const fs::path aFile = MakeFile(3);
    fs::rename(aFile, directory_ / "plain-file");
    fs::create_directory(directory_ / "occupied");
    fs::create_directory(directory_ / "occupied" / "something");

    struct FailingSave {
        const char* name;
        fs::path path;
        int error;
    };
    const std::vector<FailingSave> cases = {
        {"directory missing", directory_ / "missing" / DataFileName, ENOENT},
        {"parent is a file", directory_ / "plain-file" / DataFileName, ENOTDIR},
        {"a directory holds the name", directory_ / "occupied", EISDIR},
    };
    for (const FailingSave& save : cases) {
        SCOPED_TRACE(save.name);
        try {
            SaveDatabase(buffer, save.path);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& failure) {
            EXPECT_EQ(failure.code().value(), save.error) << failure.what();
        }
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"occupied", "plain-file"}));
    EXPECT_EQ(fs::directory_iterator(directory_ / "occupied")->path().filename(), "something");
}

// A file size limit stands in for a full disk: the system stores part of the
// array and then refuses the rest.
TEST_F(DataFile, WriteFailingPartWayLeavesNoFile) {
    TBuf buffer;
    int error = 0;
    {
        const FileSizeLimit limit(1'000'000);
        ASSERT_TRUE(limit.Set());
        try {
            SaveDatabase(buffer, DataFilePath(directory_));
        } catch (const DataFileError& failure) {
            error = failure.code().value();
        }
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(Names().empty());
}

// With SIGXFSZ left as the system starts a process (it ends the process),
// a file size limit still becomes a write error that names the limit: the
// save ignores the signal while it writes, and puts it back afterwards.
TEST_F(DataFile, FileSizeLimitIsAnErrorNotASignal) {
    const TBuf buffer;
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 3'000'000;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        try {
            SaveDatabase(buffer, DataFilePath(directory_));
        } catch (const DataFileError& failure) {
            struct sigaction after {};
            ::sigaction(SIGXFSZ, nullptr, &after);
            const bool named = std::string(failure.what()).find("beyond the limit for files of 3 MB (ulimit -f)") !=
                               std::string::npos;
            ::_exit(failure.code().value() == EFBIG && named && after.sa_handler == SIG_DFL ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Names().empty());
}

// Faults in opening and reading the table, put into the one way the load
// and verify read it: each ends in "no table" (a missing file) or an error,
// with the store left empty and verify's bytes unused, never in a signal.
TEST_F(DataFile, OpenAndReadFaultsGiveNoTableAndAnError) {
    const fs::path path = MakeLoadableFile(DataFilePath(directory_));
    constexpr int64_t Late = 100'000'000;
    struct Case {
        const char* name;
        TableFileFaults faults;
        const char* error;  // part of the error's text; nullptr: no table, no error
    };
    const std::vector<Case> cases = {
        {"missing at the open", {[](const fs::path&) { return ENOENT; }, {}}, nullptr},
        {"input/output error at the open", {[](const fs::path&) { return EIO; }, {}}, "cannot open"},
        {"input/output error in a read",
         {{},
          [](int64_t offset, size_t size) -> size_t {
              if (offset >= Late) throw DataFileError(EIO, FileOperation::Read, "the test's file");
              return size;
          }},
         "cannot read 'the test's file': Input/output error"},
        {"a short read", {{}, [](int64_t offset, size_t size) { return offset >= Late ? size / 2 : size; }},
         "the file shrank while it was read"},
        {"truncated while read",
         {{},
          [&path](int64_t offset, size_t size) {
              if (offset >= Late) ::truncate(path.c_str(), 1'000'000);
              return size;
          }},
         "the file shrank while it was read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLoadableFile(path);
        const InjectedTableFileFaults injected(c.faults);

        THuf store;
        std::string loadError;
        bool loaded = false;
        try {
            loaded = LoadDatabase(store, path);
        } catch (const std::exception& failure) {
            loadError = failure.what();
        }
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(AllZero(store));

        MakeLoadableFile(path);
        std::string verifyError;
        bool opened = false;
        try {
            const std::optional<TableFile> file = TableFile::Open(path);
            opened = file.has_value();
            if (file) {
                const auto bytes = std::make_unique<TBuf>();
                ReadWholeTable(*file, bytes->Data());
            }
        } catch (const std::exception& failure) {
            verifyError = failure.what();
        }
        if (c.error == nullptr) {
            EXPECT_EQ(loadError, "");
            EXPECT_FALSE(opened);
            EXPECT_EQ(verifyError, "");
            continue;
        }
        EXPECT_NE(loadError.find(c.error), std::string::npos) << loadError;
        EXPECT_NE(verifyError.find(c.error), std::string::npos) << verifyError;
    }
}

}  // namespace
}  // namespace staircase
