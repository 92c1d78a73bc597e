#pragma once
// A child process on a pseudo terminal of 80 x 25, for the tests of what a user sees and types
// on a real terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindle::testing {

// A child process with a pseudo terminal as its controlling terminal, standard input and
// output. The test keeps the terminal's slave side open to look at its modes.
class PseudoTerminal {
  public:
    explicit PseudoTerminal(const std::function<void()>& program) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
            throw std::runtime_error("openpty failed");
        }
        ::tcgetattr(slave_, &initial_);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(master_);
            ::setsid();
            ::ioctl(slave_, TIOCSCTTY, 0);
            ::dup2(slave_, STDIN_FILENO);
            ::dup2(slave_, STDOUT_FILENO);
            ::close(slave_);
            // The terminal of today, whatever the test itself runs in (CI has no TERM).
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            program();
            ::_exit(0);
        }
    }

    ~PseudoTerminal() {
        if (child_ > 0 && !reaped_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::close(master_);
        ::close(slave_);
    }

    // Reads the child's output until the text has come (or, so a broken build cannot hang the
    // suite, until the child has been silent for a long while).
    bool waitFor(std::string_view text) {
        for (;;) {
            const auto found = output_.find(text, searchFrom_);
            if (found != std::string::npos) {
                searchFrom_ = found + text.size();
                return true;
            }
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 20'000) <= 0) return false;
            char buffer[4096];
            const ssize_t count = ::read(master_, buffer, sizeof buffer);
            if (count <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(count));
        }
    }

    // Writes all the bytes, reading the child's output meanwhile so that neither side waits
    // for the other.
    void type(std::string_view bytes) {
        while (!bytes.empty()) {
            pollfd ready{master_, POLLOUT | POLLIN, 0};
            if (::poll(&ready, 1, 20'000) <= 0) throw std::runtime_error("the terminal is stuck");
            if (ready.revents & POLLIN) waitForMore();
            if (!(ready.revents & POLLOUT)) continue;
            const ssize_t written = ::write(master_, bytes.data(), bytes.size());
            if (written < 0 && errno == EAGAIN) continue;
            if (written < 0) throw std::runtime_error("the terminal is gone");
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    void signal(int number) { ::kill(child_, number); }
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ::ioctl(master_, TIOCSWINSZ, &size);
    }

    int waitForEnd() {
        int status = 0;
        ::waitpid(child_, &status, 0);
        reaped_ = true;
        return status;
    }

    termios modes() const {
        termios now{};
        ::tcgetattr(slave_, &now);
        return now;
    }
    const termios& initialModes() const { return initial_; }
    // All the output read so far.
    const std::string& output() const { return output_; }
    // Output since the last text waited for.
    std::string rest() {
        while (waitForMore()) {
        }
        return output_.substr(searchFrom_);
    }

  private:
    bool waitForMore() {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0) return false;
        char buffer[4096];
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count <= 0) return false;
        output_.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t child_ = -1;
    bool reaped_ = false;
    termios initial_{};
    std::string output_;
    std::size_t searchFrom_ = 0;
};

}  // namespace brindle::testing
