/*
 * Turns typed names into DOS devices and carries text to and from the host things behind them.
 * dosDevice() strips a name to its stem and looks it up in a fixed table; the kind and port it
 * finds then decide the route that DeviceRoutes takes. The routes are copied out of the
 * environment on construction, so a later change to those variables does not reach an existing
 * object. Writing takes two steps: the caller fills the file of an Output, then calls finish(),
 * without which printer text goes nowhere.
 */
#include "dos/command/dos_devices.hpp"

#include <array>
#include <iterator>

#include "dos/command/command_line.hpp"
#include "dos/command/dos_pattern.hpp"
#include "dos/command/environment.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "platform/process.hpp"
#include "platform/program_search.hpp"

namespace brindle::dos {

namespace {

constexpr const char* HostPrinterCommand = "lp";

struct KnownDevice {
    std::string_view name;
    DeviceKind kind;
    int port;
};

// Port 0 marks a device that is no serial line. AUX and COM1 share port 1 and so the same host
// device, but each keeps its own name for the error messages.
constexpr std::array KnownDevices = {
    KnownDevice{"NUL", DeviceKind::Null, 0},     KnownDevice{"CON", DeviceKind::Console, 0},
    KnownDevice{"PRN", DeviceKind::Printer, 0},  KnownDevice{"LPT1", DeviceKind::Printer, 0},
    KnownDevice{"LPT2", DeviceKind::Printer, 0}, KnownDevice{"LPT3", DeviceKind::Printer, 0},
    KnownDevice{"AUX", DeviceKind::Serial, 1},   KnownDevice{"COM1", DeviceKind::Serial, 1},
    KnownDevice{"COM2", DeviceKind::Serial, 2},  KnownDevice{"COM3", DeviceKind::Serial, 3},
    KnownDevice{"COM4", DeviceKind::Serial, 4},  KnownDevice{"CLOCK$", DeviceKind::Clock, 0},
};

// A program for the printer: a path to an executable, or a name on the host PATH.
std::optional<std::string> printerProgram(const std::string& word, std::string_view searchPath) {
    // A word with a slash is taken as a path and skips the PATH search.
    if (word.find('/') != std::string::npos) return findHostProgram(word);
    return searchHostPath(searchPath, word);
}

}  // namespace

std::optional<DosDevice> dosDevice(std::string_view typedName) {
    std::string_view name = typedName;
    // Cutting at the last separator takes a drive with it, so the prefix needs its own step only
    // in names such as "C:PRN".
    if (std::size_t cut = name.find_last_of("\\/"); cut != std::string_view::npos)
        name.remove_prefix(cut + 1);
    else if (hasDrivePrefix(name))
        name.remove_prefix(2);
    // This has to come before the extension is cut: "PRN.*" is a pattern for files, yet would be
    // left as "PRN" afterwards.
    if (hasWildcard(name)) return std::nullopt;
    // The first dot counts, so "LPT1.A.B" is LPT1; without a dot find() gives npos and the whole
    // name stays.
    name = name.substr(0, name.find('.'));
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    for (const KnownDevice& known : KnownDevices)
        if (sameDosName(name, known.name))
            return DosDevice{known.kind, std::string(known.name), known.port};
    return std::nullopt;
}

std::string writeFault(const DosDevice& device) {
    return "Write fault error writing device " + device.name;
}

std::string readFault(const DosDevice& device) {
    return "Read fault error reading device " + device.name;
}

DeviceRoutes::DeviceRoutes(const DosEnvironment& environment, std::string_view hostSearchPath)
    : printer_(environment.value(PrinterVariable)), hostSearchPath_(hostSearchPath) {
    // Ports count from 1 and the array from 0. A variable that is not set leaves "", which
    // serialHost() reads as no route.
    for (int port = 1; port <= 4; ++port)
        serial_[port - 1] = environment.value(SerialVariables[port - 1]);
}

std::optional<std::string> DeviceRoutes::serialHost(const DosDevice& device) const {
    // The range is tested first, since port 0 would index before the array.
    if (device.port < 1 || device.port > 4 || serial_[device.port - 1].empty()) return std::nullopt;
    return serial_[device.port - 1];
}

DeviceRoutes::Output DeviceRoutes::openForWriting(const DosDevice& device) const {
    switch (device.kind) {
        case DeviceKind::Clock:
            throw DosError(dos_text::AccessDenied);
        case DeviceKind::Serial: {
            std::optional<std::string> host = serialHost(device);
            if (!host) throw DosError(writeFault(device));
            try {
                return Output(*this, device, SharedFile::forDevice(*host, true));
            } catch (const DosError&) {
                // The host's own error is replaced, so that the user sees DOS's message with the
                // device's name.
                throw DosError(writeFault(device));
            }
        }
        default:
            // The printer's text is gathered first and printed whole once the command ends.
            return Output(*this, device, SharedFile::temporary());
    }
}

void DeviceRoutes::Output::finish() {
    // Serial text went straight to the host device as it was written; the printer's is still in
    // the temporary file.
    if (device_.kind == DeviceKind::Printer) routes_.print(device_, file_);
}

SharedFile DeviceRoutes::openForReading(const DosDevice& device) const {
    if (device.kind == DeviceKind::Clock) throw DosError(dos_text::AccessDenied);
    std::optional<std::string> host;
    if (device.kind == DeviceKind::Serial) host = serialHost(device);
    // Every kind but a serial line arrives here with no host, so it ends in the same read fault as
    // an unrouted COM port.
    if (!host) throw DosError(readFault(device));
    try {
        return SharedFile::forDevice(*host, false);
    } catch (const DosError&) {
        throw DosError(readFault(device));
    }
}

void DeviceRoutes::print(const DosDevice& device, SharedFile& text) const {
    // The command left the position behind its last byte; without this the printer would get
    // nothing.
    text.rewind();
    std::vector<std::string> command;
    if (!printer_.empty()) {
        command = splitHostArguments(printer_);
        // The first word decides: if it names a program, the rest are its arguments; if not, the
        // whole value, blanks included, is a file name. The empty test guards front().
        if (command.empty() || !printerProgram(command.front(), hostSearchPath_)) {
            // A file, which the printer's text is added to.
            try {
                SharedFile file = SharedFile::forWriting(printer_, true);
                file.out() << text.in().rdbuf();
                file.sync();
                return;
            } catch (const DosError&) {
                throw DosError(writeFault(device));
            }
        }
    } else {
        command = {HostPrinterCommand};
    }
    std::optional<std::string> program = printerProgram(command.front(), hostSearchPath_);
    if (!program) throw DosError(writeFault(device));
    // The program is passed by its found path, so its word must not come again as the first
    // argument.
    command.erase(command.begin());
    SpawnOptions options;
    options.inputDescriptor = text.descriptor();
    try {
        // A non-zero exit status counts as a failed write, just as a program that cannot be
        // started does.
        if (spawnAndWait(*program, command, options) != 0) throw DosError(writeFault(device));
    } catch (const DosError&) {
        throw DosError(writeFault(device));
    }
}

}  // namespace brindle::dos
