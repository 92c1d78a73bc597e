#pragma once
// Helpers of the tests: a fresh current directory per test, file bytes, CR LF lines.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle::testing {

// Makes a new empty folder the current directory for the life of the object and removes it
// afterwards (the old current directory comes back).
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A test fixture that runs each test in its own TemporaryDirectory.
class InTemporaryDirectory : public ::testing::Test {
  protected:
    TemporaryDirectory directory_;
};

// Once engaged, lowers the limit on file sizes until the object ends, as a full disk would: a
// write past it fails instead of ending the process.
class FileSizeLimit {
  public:
    void engage(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engaged_ = true;
    }
    ~FileSizeLimit() {
        if (!engaged_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool engaged_ = false;
};

std::string fileBytes(const std::filesystem::path& path);
void putFile(const std::filesystem::path& path, const std::string& bytes);
// Lines joined with CR LF after each, as the batch and marker files hold them.
std::string crlf(const std::vector<std::string>& lines);
// Puts into the folder the temporary file that a write of `target` killed midway leaves, and
// returns its name.
std::string putLeftOverTemporary(const std::filesystem::path& folder, const std::string& target);

}  // namespace brindle::testing
