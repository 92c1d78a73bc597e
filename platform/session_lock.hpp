#pragma once
// One session per drive C:: the launcher holds an advisory lock (flock) on SESSION.LCK in the
// installation folder for its whole life, so that two sessions never write and run each
// other's batch and marker files. The editor and the installer take it while they run. The
// lock goes with the process that holds it: a session that died never blocks the next one.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/unique_fd.hpp"

namespace brindle {

inline constexpr const char* SessionLockName = "SESSION.LCK";

// What the lock file says about the session that holds it.
struct SessionHolder {
    long pid = 0;
    std::string started;  // "12-31-2026 07:40:12", local time
};

class SessionLock {
  public:
    // Takes the lock of the installation folder. When this process or one of its ancestors
    // holds it already (the editor run by the launcher, the editor run by the installer), the
    // session is this one and the result holds no lock of its own. When another session
    // holds it: with `wait`, blocks until it is free; without, returns std::nullopt and tells
    // who holds it through `holder`. In a folder where the lock file cannot be made (read
    // only), nothing can be shared and the result holds no lock either.
    static std::optional<SessionLock> take(const std::filesystem::path& folder, bool wait,
                                           SessionHolder* holder = nullptr);

    // False when an ancestor's lock covers this process.
    bool ownsLock() const { return static_cast<bool>(descriptor_); }

  private:
    explicit SessionLock(int descriptor) : descriptor_(descriptor) {}
    UniqueFd descriptor_;  // closing it releases the lock
};

// The one line a second session is told.
std::string alreadyRunningLine(const SessionHolder& holder);

// The lock of a program that starts a session or writes the installation: taken at once, or
// refused with the one line on `messages` (std::nullopt: the program ends with status 1).
// BRINDLE_WAIT=1 makes it say the line and wait until the other session has ended.
std::optional<SessionLock> claimSession(const std::filesystem::path& folder,
                                        std::ostream& messages);

}  // namespace brindle
