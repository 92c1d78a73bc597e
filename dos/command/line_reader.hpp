#pragma once
// DOS text read a line at a time from a source of bytes (a file, a pipe, a string), as the
// interpreter reads batch files and the DOS tools read their input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindle::dos {

// Bytes taken a piece at a time.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Some bytes into the buffer, as many as are there without waiting for more once one has
    // come; 0 at the end of the source.
    virtual std::size_t read(std::span<char> buffer) = 0;
};

// The bytes of a string that outlives the source.
class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(std::span<char> buffer) override;

  private:
    std::string_view bytes_;
};

// What a stream gives (standard input, a pipe, a redirected file).
class StreamSource : public ByteSource {
  public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t read(std::span<char> buffer) override;

  private:
    std::istream& in_;
};

// A host file, open while the source lives.
class FileSource : public ByteSource {
  public:
    // None when the file cannot be opened.
    static std::optional<FileSource> open(const std::filesystem::path& path);
    std::size_t read(std::span<char> buffer) override;
    // Reading goes on at this byte of the file.
    void seek(std::uint64_t position);

  private:
    explicit FileSource(std::ifstream file) : file_(std::move(file)) {}
    std::ifstream file_;
};

// Hands the source on a block at a time to write; textOnly stops at the first Ctrl-Z, where
// DOS text ends. So a file of any size passes through in the memory of one block.
void pourBytes(ByteSource& source, bool textOnly,
               const std::function<void(std::string_view)>& write);

// The lines of DOS text: it ends at the first Ctrl-Z or at the end of the source; lines end at
// LF, a CR before it dropped; a last line without a line end still counts. It takes from the
// source only what is there, so the lines of a pipe come as they are written.
class LineReader {
  public:
    explicit LineReader(ByteSource& source) : source_(source) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, none after the last.
    std::optional<std::string> next();
    // How many bytes of the source the lines given so far took, their line ends included.
    std::uint64_t position() const { return taken_ - (end_ - start_); }

  private:
    ByteSource& source_;
    std::uint64_t taken_ = 0;  // bytes read from the source
    std::array<char, 4096> buffer_{};
    std::size_t start_ = 0;  // the bytes of buffer_ not yet given
    std::size_t end_ = 0;
    bool ended_ = false;
};

// The same DOS text a block of whole lines at a time, for a tool that looks through large
// inputs without taking each line apart: every block ends with a line's LF, but the last one of
// the text, which may end without. A line longer than a block grows the block to hold it.
class LineBlockReader {
  public:
    explicit LineBlockReader(ByteSource& source) : source_(source) {}
    LineBlockReader(const LineBlockReader&) = delete;
    LineBlockReader& operator=(const LineBlockReader&) = delete;

    // The next lines, none after the last; valid until the next call.
    std::optional<std::string_view> next();

  private:
    ByteSource& source_;
    std::string buffer_;
    std::size_t restStart_ = 0;  // the bytes after the last block given: a line not yet ended
    std::size_t restEnd_ = 0;
    bool ended_ = false;
};

}  // namespace brindle::dos
