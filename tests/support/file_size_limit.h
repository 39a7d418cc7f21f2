// A limit on the size of the files this process writes, which stands in for
// a disk that fills up: the system stores part of a file and then refuses
// the rest with EFBIG.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace staircase::testing {

// Lowers the soft file size limit to `bytes` and ignores SIGXFSZ, which
// would otherwise end the process at the first refused write, for the
// object's life; both are put back as they were when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0) return;
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (set_) ::setrlimit(RLIMIT_FSIZE, &previous_);
        if (previousHandler_ != SIG_ERR) ::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit is in force; a test cannot go on without it.
    bool Set() const { return set_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_ERR;
    bool set_ = false;
};

}  // namespace staircase::testing
