/*
 * Keeps one current directory for each drive and turns DOS paths into host paths from it. Path
 * lookups go through on(), which supplies the directory that a relative path starts from, and the
 * drive table does the mapping. Changes of drive or directory check the target first, then store
 * it and move the host's working directory along.
 */
#include "dos/command/dos_state.hpp"

#include <filesystem>
#include <system_error>

#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "platform/terminal_device.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

bool isDirectory(const std::string& hostPath) {
    std::error_code error;
    // With the error code, a path that cannot be examined counts as no directory instead of
    // throwing.
    return fs::is_directory(hostPath, error);
}

}  // namespace

DosState::DosState(DriveTable drives, DosLocation start)
    : drives_(std::move(drives)), drive_(start.drive), clock_(hostClock) {
    // on() looks letters up in upper case, so start.drive has to be upper case for this entry to
    // be found.
    directories_[drive_] = start.directory;
}

DosLocation DosState::on(char drive) const {
    drive = upperLetter(drive);
    auto found = directories_.find(drive);
    return {drive, found == directories_.end() ? std::string("\\") : found->second};
}

// Whatever a command reaches on a drive whose folder is not there is "Not ready".
std::string DosState::hostPath(std::string_view dosPath) const {
    const char drive = driveOfPath(dosPath, drive_);
    drives_.requireReady(drive);
    return drives_.hostPath(dosPath, on(drive));
}

std::string DosState::hostPathForNewFile(std::string_view dosPath) const {
    fs::path path = hostPath(dosPath);
    std::error_code error;
    // An existing entry keeps its host spelling; only a name about to be made is put into DOS
    // form.
    if (fs::exists(path, error) || !path.has_filename()) return path.string();
    return (path.parent_path() / newEntryName(path.filename().string())).string();
}

DosLocation DosState::resolve(std::string_view dosPath) const {
    return drives_.resolve(dosPath, on(driveOfPath(dosPath, drive_)));
}

void DosState::changeDirectory(std::string_view dosPath) {
    DosLocation target = resolve(dosPath);
    std::string host = hostPath(dosPath);
    // The check comes before the map is touched, so a refused CD leaves the old directory in
    // place.
    if (!isDirectory(host)) throw DosError(dos_text::InvalidDirectory);
    directories_[target.drive] = target.directory;
    // A directory chosen on another drive is only remembered; the host moves there once
    // changeDrive() selects that drive.
    if (target.drive == drive_) enterCurrent();
}

void DosState::requireDrive(char drive) const {
    drives_.requireReady(drive);
}

void DosState::changeDrive(char drive) {
    DosLocation target = on(drive);
    requireDrive(target.drive);
    // A directory that has gone since it was chosen falls back to the root.
    if (!isDirectory(drives_.hostPath(target.directory, target))) target.directory.assign(1, '\\');
    drive_ = target.drive;
    directories_[drive_] = target.directory;
    enterCurrent();
}

void DosState::enterCurrent() const {
    std::error_code error;
    fs::current_path(hostPath(current().directory), error);
    if (error) throw DosError(dos_text::InvalidDirectory);
}

}  // namespace brindle::dos
