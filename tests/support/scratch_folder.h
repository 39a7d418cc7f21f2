// A folder of its own for one test (or one benchmark), so that what the code
// under test writes can be listed exactly and nothing is left behind.
#pragma once

#include <stdlib.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace staircase::testing {

// The sorted names of the entries in `folder`.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A new empty folder under the system's temporary directory, named after
// `prefix`, removed with all it holds when the object goes (a tmpfs mounted
// over it is detached first).
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (error) std::cerr << "could not remove " << path_ << ": " << error.message() << '\n';
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::vector<std::string> Names() const { return NamesIn(path_); }

    // Mounts a small tmpfs over the folder, where the system lets the test
    // mount one (root, or a user namespace); false otherwise.
    bool MountTmpfs(const char* options, unsigned long flags = 0) {
        if (::mount("tmpfs", path_.c_str(), "tmpfs", flags, options) != 0) return false;
        mounted_ = true;
        return true;
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace staircase::testing
