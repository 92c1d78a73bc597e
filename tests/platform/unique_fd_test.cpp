/*
 * Checks on real pipe descriptors that ownership moves, is released or is replaced without a
 * descriptor leaking or closing early. Each test notes the raw number first, since an owner that
 * has been moved from no longer gives it, and then asks the kernel whether that number is open.
 */
#include "platform/unique_fd.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

namespace brindle {
namespace {

// Reading the flags changes nothing and fails once the number is closed. Open no descriptor
// between a close and this check: the kernel may reuse the number.
bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

// Both ends of a fresh pipe, each owned.
std::array<UniqueFd, 2> pipeEnds() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2 failed";
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

TEST(UniqueFd, TheLastOwnerClosesTheDescriptorOnceAndReleaseHandsItOver) {
    auto [readEnd, writeEnd] = pipeEnds();
    const int fd = readEnd.get();
    {
        UniqueFd moved(std::move(readEnd));
        EXPECT_FALSE(readEnd);
        EXPECT_TRUE(moved);
        UniqueFd assigned;
        assigned = std::move(moved);
        EXPECT_EQ(assigned.get(), fd);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));

    const int kept = writeEnd.release();
    EXPECT_FALSE(writeEnd);
    EXPECT_TRUE(isOpen(kept));
    writeEnd.reset(kept);
    writeEnd.reset(kept);  // the same descriptor again stays open
    EXPECT_TRUE(isOpen(kept));
    writeEnd.reset();
    EXPECT_FALSE(isOpen(kept));
}

TEST(UniqueFd, AssigningOverAnOwnerClosesWhatItHeld) {
    auto [first, second] = pipeEnds();
    const int old = first.get();
    first = std::move(second);
    EXPECT_FALSE(isOpen(old));
    EXPECT_TRUE(isOpen(first.get()));
}

}  // namespace
}  // namespace brindle
