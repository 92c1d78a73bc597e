#pragma once
// The DOS devices behind typed names: NUL, CON, the printer (PRN, LPT1 to LPT3), the serial
// lines (AUX, COM1 to COM4) and CLOCK$. DOS knew them in every folder and with any extension
// ("C:\SUB\PRN.TXT" is the printer too), so no host file of those names is ever made or read
// through them. The printer goes to BRINDLE_PRN (a command that reads the text, or a file the
// text is added to), else to the host's `lp`; COMn goes to the host device that BRINDLE_COMn
// names, AUX to COM1's. CLOCK$ is refused.
#include <optional>
#include <string>
#include <string_view>

#include "platform/shared_file.hpp"

namespace brindle::dos {

class DosEnvironment;

// The variables that route the printer and the serial lines.
inline constexpr const char* PrinterVariable = "BRINDLE_PRN";
inline constexpr const char* SerialVariables[] = {"BRINDLE_COM1", "BRINDLE_COM2", "BRINDLE_COM3",
                                                  "BRINDLE_COM4"};

enum class DeviceKind { Null, Console, Printer, Serial, Clock };

struct DosDevice {
    DeviceKind kind;
    std::string name;  // as DOS names it in its messages: "PRN", "LPT2", "AUX", "COM3"
    int port = 0;      // the serial line, 1 to 4 (AUX is 1)
};

// The device a typed name stands for: its last part before any dot, a ":" after it allowed
// ("lpt1.txt", "\DEV\PRN", "COM1:"); none for any other name and for a wildcard.
std::optional<DosDevice> dosDevice(std::string_view typedName);

// Where the printer and the serial lines go on this host: the environment's BRINDLE_PRN and
// BRINDLE_COM1 to BRINDLE_COM4, and the host PATH, on which `lp` and a printer command are
// looked for.
class DeviceRoutes {
  public:
    DeviceRoutes(const DosEnvironment& environment, std::string_view hostSearchPath);

    // A device to write to (not NUL or CON, which the caller keeps): the file that a command
    // writes into, and that finish() hands on. DosError with DOS's "Write fault error writing
    // device PRN" when the device has nowhere to go, "Access denied" for CLOCK$.
    class Output {
      public:
        SharedFile& file() { return file_; }
        // Hands what was written to the printer; nothing more is to do for a serial line.
        void finish();

      private:
        friend class DeviceRoutes;
        Output(const DeviceRoutes& routes, DosDevice device, SharedFile file)
            : routes_(routes), device_(std::move(device)), file_(std::move(file)) {}
        const DeviceRoutes& routes_;
        DosDevice device_;
        SharedFile file_;
    };
    Output openForWriting(const DosDevice& device) const;
    // A serial line to read from; DosError "Read fault error reading device COM1" when it has
    // no host device, and for the printer, which gives nothing to read.
    SharedFile openForReading(const DosDevice& device) const;

  private:
    void print(const DosDevice& device, SharedFile& text) const;
    std::optional<std::string> serialHost(const DosDevice& device) const;

    std::string printer_;  // BRINDLE_PRN
    std::string serial_[4];
    std::string hostSearchPath_;
};

// "Write fault error writing device PRN", "Read fault error reading device COM1".
std::string writeFault(const DosDevice& device);
std::string readFault(const DosDevice& device);

}  // namespace brindle::dos
