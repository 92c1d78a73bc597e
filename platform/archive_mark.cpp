/*
 * Marks a file as backed up by storing its modification time in an extended attribute, and reports
 * it as changed once the two differ.
 */
#include "platform/archive_mark.hpp"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>

namespace brindle {

namespace {

constexpr const char* BackedUpMark = "user.brindle.backed-up";

// The file's time of change in nanoseconds, as text; "" when it cannot be read.
std::string changeTimeOf(const std::string& hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) return "";
    // The nanoseconds are not padded, so 5 s and 7 ns give 5.7; the text serves only for
    // comparing, not as a number.
    return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace

bool hasArchiveAttribute(const std::string& hostPath) {
    std::array<char, 64> mark{};
    const ssize_t length = ::getxattr(hostPath.c_str(), BackedUpMark, mark.data(), mark.size());
    // A missing mark, or one too long for the buffer, counts as changed.
    if (length <= 0) return true;
    return std::string(mark.data(), static_cast<std::size_t>(length)) != changeTimeOf(hostPath);
}

bool clearArchiveAttribute(const std::string& hostPath) {
    const std::string time = changeTimeOf(hostPath);
    if (time.empty()) return false;
    return ::setxattr(hostPath.c_str(), BackedUpMark, time.data(), time.size(), 0) == 0;
}

}  // namespace brindle
