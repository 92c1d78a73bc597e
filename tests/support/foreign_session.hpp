#pragma once
// Another session on the same drive C:: a child process that takes the session lock of a
// folder and holds it until the object goes (or until it is killed).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/session_lock.hpp"

namespace brindle::testing {

class ForeignSession {
  public:
    explicit ForeignSession(const std::filesystem::path& folder) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            auto lock = SessionLock::take(folder, false);
            const char taken = lock && lock->ownsLock() ? 'y' : 'n';
            if (::write(ready[1], &taken, 1) != 1) ::_exit(2);
            char ignored;
            while (::read(release[0], &ignored, 1) > 0) {
            }
            ::_exit(0);  // no destructors or exit handlers of the test program run here
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char taken = 'n';
        const bool told = ::read(ready[0], &taken, 1) == 1;
        ::close(ready[0]);
        if (!told || taken != 'y') throw std::runtime_error("the other session got no lock");
    }
    ~ForeignSession() { end(); }
    ForeignSession(const ForeignSession&) = delete;
    ForeignSession& operator=(const ForeignSession&) = delete;

    pid_t pid() const { return pid_; }
    // The other session dies without a word: the lock goes with it.
    void kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        end();
    }
    // The other session ends normally.
    void end() {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
};

}  // namespace brindle::testing
