#pragma once
// DOS file services over the host: bare names in the current directory, found without regard
// to case (an exact match first); new files created with upper-case 8.3 names.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.hpp"

namespace brindle {

// The name of the directory entry in the current directory that a DOS name names (the rules
// of findDosEntry), or "" when there is none.
std::string findEntry(std::string_view name);
bool fileExists(std::string_view name);
// Opens the file for reading and closes it again; DosError "File not found" when missing.
void checkExists(std::string_view name);

// A file read and written at 1-based byte positions. Reading past the end gives zero bytes;
// writing past the end lengthens the file.
class RecordFile {
  public:
    // The file must exist ("File not found").
    static RecordFile openForReading(std::string_view name);
    // Creates a missing file, upper-case name, readable and writable by the owner only.
    static RecordFile openForUpdate(std::string_view name);

    std::vector<std::uint8_t> read(std::int64_t position, std::size_t count);
    void write(std::int64_t position, std::span<const std::uint8_t> bytes);
    std::int64_t length() const;
    void close();

  private:
    explicit RecordFile(UniqueFd descriptor) : descriptor_(std::move(descriptor)) {}
    UniqueFd descriptor_;
};

// Replaces the file whole: written to a temporary name beside it, then renamed into place, so
// a reader sees the old or the new file, never half of one. An existing entry of another case
// is replaced under its own name; a new one is created in upper case. ownerOnly: mode 0600.
void writeWholeFile(std::string_view name, std::span<const std::uint8_t> bytes,
                    bool ownerOnly = false);
// Removes what writes killed midway left in the current directory: their temporary files,
// which hold whole data files. Every whole-file write removes those of its own target first.
void removeLeftOverTemporaries();
// One file of a set that writeWholeFiles replaces.
struct WholeFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool ownerOnly = false;
};
// Replaces several files as writeWholeFile does, all or none: every temporary file is written
// first, and only when all are there do they go into place.
void writeWholeFiles(const std::vector<WholeFile>& files);
// The bytes of a text file of CR LF lines (code page 437, no end-of-file byte).
std::vector<std::uint8_t> textFileBytes(const std::vector<std::string>& lines);
// Whether a file written whole is flushed to the disk before it counts as written. A file that
// lives only until the launcher has acted on it (Shell.bat and its note, the marker files, the exit
// batch file) holds nothing that a crash could lose: it goes into place whole all the same.
enum class FileLife { Lasting, Passing };
// A text file of those bytes, written as writeWholeFile.
void writeTextFile(std::string_view name, const std::vector<std::string>& lines,
                   FileLife life = FileLife::Lasting);
std::vector<std::uint8_t> readWholeFile(std::string_view name);
// Makes `to` an independent copy of `from`, replaced whole as writeWholeFile does (never a
// second name of the same file, so a later write to one does not change the other).
void copyFile(std::string_view from, std::string_view to);
// The same for host paths (the interpreter's COPY, XCOPY): a copy that fails, on a full disk
// for one, leaves the target as it was, or missing, never part of a file. Unlike the data
// files it is not waited onto the disk, as DOS and cp did not.
void copyHostFile(const std::string& from, const std::string& to);
// Host-path forms of readWholeFile and writeWholeFile, for the text form of the menus.
std::vector<std::uint8_t> readHostFile(const std::string& path);
void writeHostFile(const std::string& path, std::span<const std::uint8_t> bytes,
                   bool ownerOnly = false);
// Bytes handed on a block at a time.
using ByteWriter = std::function<void(std::string_view bytes)>;
// A host file replaced whole by what fill writes, block by block, as copyHostFile replaces
// it (the interpreter's COPY): a fill that throws leaves the old file.
void pourIntoHostFile(const std::string& path, const std::function<void(const ByteWriter&)>& fill);

}  // namespace brindle
