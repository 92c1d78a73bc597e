#pragma once
// One session per drive C:: the launcher holds an advisory lock (flock) on the installation
// folder itself for its whole life, so that two sessions never write and run each other's batch
// and marker files. The editor and the installer take it while they run. No file is made in C:
// for it; who holds it is told by a small file in the user's runtime folder
// ($XDG_RUNTIME_DIR/brindlemoore/, else /tmp/brindlemoore-<uid>/) named after the folder's
// device and inode. The lock goes with the process that holds it: a session that died never
// blocks the next one.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/unique_fd.hpp"

namespace brindle {

// The file that older releases locked in the installation folder; removed at the next start.
inline constexpr const char* LegacySessionLockName = "SESSION.LCK";
// Set by the holder for the programs it starts: its process id. A program started by the
// session finds the lock taken and knows from this that it is its own session's.
inline constexpr const char* SessionHolderVariable = "BRINDLE_SESSION_HOLDER";

// Who holds the lock, as its holder told it.
struct SessionHolder {
    long pid = 0;
    std::string started;  // "12-31-2026 07:40:12", local time
};

class SessionLock {
  public:
    // Takes the lock of the installation folder. When a program of this session holds it
    // already (the editor run by the launcher, the editor run by the installer), the result
    // holds no lock of its own. When another session holds it: with `wait`, blocks until it
    // is free; without, returns std::nullopt and tells who holds it through `holder` (a
    // holder that cannot be told has pid 0). A folder that cannot be opened holds no session
    // either: the result holds no lock.
    static std::optional<SessionLock> take(const std::filesystem::path& folder, bool wait,
                                           SessionHolder* holder = nullptr);

    // False when this session's lock is held by another of its programs.
    bool ownsLock() const { return static_cast<bool>(descriptor_); }

  private:
    explicit SessionLock(UniqueFd descriptor) : descriptor_(std::move(descriptor)) {}
    UniqueFd descriptor_;  // the folder, opened close-on-exec; closing it releases the lock
};

// The file that names the holder of the folder's lock; empty when there is no runtime folder
// this user alone can write.
std::filesystem::path holderFilePath(const std::filesystem::path& folder);

// The one line a second session is told.
std::string alreadyRunningLine(const SessionHolder& holder);

// The lock of a program that starts a session or writes the installation: taken at once, or
// refused with the one line on `messages` (std::nullopt: the program ends with status 1).
// BRINDLE_WAIT=1 makes it say the line and wait until the other session has ended.
std::optional<SessionLock> claimSession(const std::filesystem::path& folder,
                                        std::ostream& messages);

}  // namespace brindle
