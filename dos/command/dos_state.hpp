#pragma once
// Where the interpreter stands: the drive table, the current drive and the current directory
// of every drive, as DOS keeps them. The host working directory follows the current drive's.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/device.hpp"
#include "platform/drives.hpp"

namespace brindle::dos {

class DosState {
  public:
    DosState(DriveTable drives, DosLocation start);

    char drive() const { return drive_; }
    const DriveTable& drives() const { return drives_; }
    // The current drive and its directory.
    DosLocation current() const { return on(drive_); }
    // A drive and its current directory ("\" until one was chosen).
    DosLocation on(char drive) const;
    std::string prompt() const { return dosPathText(current()) + ">"; }

    // A DOS path to a host path, relative paths taken from the named drive's directory.
    std::string hostPath(std::string_view dosPath) const;
    // The same for a file about to be made: a last component that does not exist yet gets the
    // upper-case name DOS would give it.
    std::string hostPathForNewFile(std::string_view dosPath) const;
    DosLocation resolve(std::string_view dosPath) const;

    // CD: the directory must exist on its drive. Throws DosError "Invalid directory" (or
    // dos_text::InvalidDrive).
    void changeDirectory(std::string_view dosPath);
    // Throws DosError dos_text::InvalidDrive when X: is not mapped or its folder is missing.
    void requireDrive(char drive) const;
    // "X:": the drive must be there, as requireDrive says.
    void changeDrive(char drive);

    // BREAK and VERIFY: DOS kept them and showed them; nothing on the host depends on them.
    bool breakChecking() const { return breakChecking_; }
    void setBreakChecking(bool on) { breakChecking_ = on; }
    bool verifying() const { return verifying_; }
    void setVerifying(bool on) { verifying_ = on; }

    // The local date and time that DATE and TIME show: the host clock, or the tests' own.
    ClockReading now() const { return clock_(); }
    void setClock(std::function<ClockReading()> clock) { clock_ = std::move(clock); }

  private:
    void enterCurrent() const;

    DriveTable drives_;
    char drive_;
    std::map<char, std::string> directories_;
    bool breakChecking_ = false;
    bool verifying_ = false;
    std::function<ClockReading()> clock_;
};

}  // namespace brindle::dos
