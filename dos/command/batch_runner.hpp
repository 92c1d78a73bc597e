#pragma once
// The batch runner: a batch file's lines as DOS read them, and the state of one batch file
// being run (its parameters, the next line, GOTO and SHIFT).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dos/command/line_reader.hpp"

namespace brindle::dos {

// A line ends at a NUL byte: what follows it never reaches a command, a file name or a host
// program's arguments.
std::string_view withoutNulTail(std::string_view line);

// One line of a batch file and the byte position of the line after it.
struct BatchLine {
    std::string text;
    std::uint64_t next = 0;
};

// The lines of a batch file, read one at a time at a byte position, as DOS read them: the file
// is opened anew for each line, so its memory does not grow with its size, a change to the
// file shows in the lines still to come, and a file deleted while it runs is missed. Lines are
// DOS text lines (dos/command/line_reader.hpp), each cut at a NUL byte and at 127 characters.
class BatchText {
  public:
    // The batch file at a host path; none when it cannot be read.
    static std::optional<BatchText> ofFile(std::filesystem::path path);
    // Bytes held in memory, for batch text that never was a file.
    static BatchText fromBytes(std::string bytes);

    // The line that starts at the position; none at the end of the text, or when the file is
    // gone (missing() then says so).
    std::optional<BatchLine> lineAt(std::uint64_t position);
    bool missing() const { return missing_; }
    // Each label (its GOTO key) and the position of the line after it, the first of equal
    // labels winning; read once for each state of the file.
    const std::unordered_map<std::string, std::uint64_t>& labels();

  private:
    BatchText() = default;
    // Reads from the position to the end, or none when the file cannot be opened.
    std::unique_ptr<ByteSource> openAt(std::uint64_t position);
    // What tells one state of the file from another: its size and time of change.
    std::pair<std::uintmax_t, std::filesystem::file_time_type> fileState() const;

    std::optional<std::filesystem::path> path_;
    std::string bytes_;  // the text when there is no file
    bool missing_ = false;
    std::optional<std::unordered_map<std::string, std::uint64_t>> labels_;
    std::pair<std::uintmax_t, std::filesystem::file_time_type> labelledState_{};
};

// The batch file at a host path; none when it cannot be read.
std::optional<BatchText> readBatchFile(const std::filesystem::path& path);

inline constexpr std::size_t MaxBatchLine = 127;
// Batch files that CALL each other, at most.
inline constexpr int MaxCallNesting = 16;

// One batch file being run.
class BatchFrame {
  public:
    BatchFrame(BatchText text, std::vector<std::string> parameters)
        : text_(std::move(text)), parameters_(std::move(parameters)) {}

    // The next line, none at the end (or after a GOTO to a missing label, or when the file is
    // gone: missing()).
    std::optional<std::string> nextLine();
    bool missing() const { return text_.missing(); }
    const std::vector<std::string>& parameters() const { return parameters_; }
    // GOTO: labels are compared on their first 8 characters without regard to case. False
    // when there is no such label.
    bool gotoLabel(std::string_view label);
    // SHIFT: %1 becomes %0, and so on.
    void shift();
    void finish() { finished_ = true; }
    bool finished() const { return finished_; }
    // A batch file named as a command (without CALL) takes the place of this one.
    void replaceWith(std::filesystem::path path, std::vector<std::string> parameters);
    std::optional<std::pair<std::filesystem::path, std::vector<std::string>>> takeSuccessor();
    void restart(BatchText text, std::vector<std::string> parameters);

  private:
    BatchText text_;
    std::vector<std::string> parameters_;
    std::uint64_t next_ = 0;  // the byte position of the next line
    bool finished_ = false;
    std::optional<std::pair<std::filesystem::path, std::vector<std::string>>> successor_;
};

}  // namespace brindle::dos
