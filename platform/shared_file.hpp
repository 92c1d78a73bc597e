#pragma once
// One open host file shared by this process and the programs it starts: the process writes and
// reads through the streams, a child gets the descriptor, and both move the one file position,
// so that what each writes lands in the file in the order it was written.
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace brindle {

class SharedFile {
  public:
    // Created when missing; append adds at the end, else the file is emptied. DosError (the DOS
    // text of the host error) when it cannot be opened.
    static SharedFile forWriting(const std::string& hostPath, bool append);
    // DosError "File not found" when it is missing or not a file.
    static SharedFile forReading(const std::string& hostPath);
    // A host device (a serial line, a terminal) that exists already, never created: written
    // at its end, or read. DosError when it cannot be opened.
    static SharedFile forDevice(const std::string& hostPath, bool writing);
    // The null device: reads give nothing, writes vanish.
    static SharedFile nullDevice();
    // A nameless file that is gone once closed: written first, then read from its start.
    static SharedFile temporary();

    SharedFile(SharedFile&&) noexcept;
    SharedFile& operator=(SharedFile&&) noexcept;
    ~SharedFile();

    int descriptor() const;
    std::ostream& out();
    std::istream& in();
    // Writes what the stream holds, and gives back to the file what was read ahead, so that a
    // child starting now carries on where this process stands.
    void sync();
    // Back to the start, for reading what was written.
    void rewind();

  private:
    struct Parts;
    explicit SharedFile(int descriptor);
    std::unique_ptr<Parts> parts_;
};

}  // namespace brindle
