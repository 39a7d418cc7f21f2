#include "table/block_reader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>

#include "parallel/worker_team.h"
#include "table/table_bytes.h"

namespace staircase {

namespace {

// The failure with the lowest offset, kept until every thread has ended.
class FirstFailure {
public:
    void Record(int64_t offset, std::exception_ptr error) {
        std::lock_guard lock(mutex_);
        if (offset >= offset_.load(std::memory_order_relaxed)) return;
        offset_ = offset;
        error_ = std::move(error);
    }
    // Whether a failure before `offset` is known, which makes reading on
    // from there useless.
    bool Before(int64_t offset) const { return offset_.load(std::memory_order_relaxed) < offset; }
    void Raise() const {
        if (error_) std::rethrow_exception(error_);
    }

private:
    std::mutex mutex_;
    std::atomic<int64_t> offset_{std::numeric_limits<int64_t>::max()};
    std::exception_ptr error_;
};

// Takes the file's blocks in turn from a shared counter, so that a thread the
// system runs less gets fewer of them. Each block is read on its own into a
// buffer that stays in the core's cache until it is visited: larger reads
// make the system's copy slower than the calls they save.
class BlockReading {
public:
    BlockReading(const TableFile& file, const BlockVisitor& visit, const std::atomic<bool>* stop)
        : file_(file), visit_(visit), stop_(stop) {}

    void Work() {
        std::unique_ptr<uint8_t[]> buffer;
        for (;;) {
            const int64_t offset =
                next_.fetch_add(1, std::memory_order_relaxed) * static_cast<int64_t>(TableBlockSize);
            if (offset >= file_.Size() || failure_.Before(offset)) return;
            try {
                if (!buffer) buffer = std::make_unique_for_overwrite<uint8_t[]>(TableBlockSize);
                ReadAndVisit(offset, buffer.get());
            } catch (...) {
                failure_.Record(offset, std::current_exception());
                return;
            }
        }
    }

    // After every thread has ended: the first failure, or a file that has
    // grown since it was opened.
    void Finish() const {
        failure_.Raise();
        uint8_t beyond = 0;
        if (file_.ReadAt(&beyond, 1, file_.Size()) != 0)
            throw DamagedDataFile(file_.Path(), {TableDamage::Kind::Grew});
    }

private:
    void ReadAndVisit(int64_t offset, uint8_t* buffer) const {
        if (stop_ && stop_->load(std::memory_order_relaxed)) throw LoadStopped();
        const size_t wanted = static_cast<size_t>(std::min<int64_t>(TableBlockSize, file_.Size() - offset));
        const size_t got = file_.ReadAt(buffer, wanted, offset);
        if (got > 0) visit_(offset, buffer, got);
        if (got < wanted) throw DamagedDataFile(file_.Path(), {TableDamage::Kind::Shrank});
    }

    const TableFile& file_;
    const BlockVisitor& visit_;
    const std::atomic<bool>* stop_;
    std::atomic<int64_t> next_{0};
    FirstFailure failure_;
};

}  // namespace

void ReadTableBlocks(const TableFile& file, const BlockVisitor& visit, const BlockReadOptions& options) {
    BlockReading reading(file, visit, options.Stop);
    WorkerTeam(options.Threads).Run([&reading](int32_t) { reading.Work(); });
    reading.Finish();
}

void ReadWholeTable(const TableFile& file, uint8_t* bytes, const BlockReadOptions& options) {
    ReadTableBlocks(
        file, [bytes](int64_t offset, const uint8_t* block, size_t count) { std::memcpy(bytes + offset, block, count); },
        options);
}

}  // namespace staircase
