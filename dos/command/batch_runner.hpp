#pragma once
// The batch runner: a batch file's lines as DOS read them, and the state of one batch file
// being run (its parameters, the next line, GOTO and SHIFT).
#include <cstddef>
#include <filesystem>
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

// The lines of a batch file: DOS text lines (dos/command/line_reader.hpp), each cut at a NUL
// byte and at 127 characters.
struct BatchText {
    std::vector<std::string> lines;
    static BatchText read(ByteSource& source);
    static BatchText fromBytes(std::string_view bytes);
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

    // The next line, none at the end (or after a GOTO to a missing label).
    const std::string* nextLine();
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
    // Label to the line after it, made at the first GOTO.
    std::optional<std::unordered_map<std::string, std::size_t>> labels_;
    std::vector<std::string> parameters_;
    std::size_t next_ = 0;
    bool finished_ = false;
    std::optional<std::pair<std::filesystem::path, std::vector<std::string>>> successor_;
};

}  // namespace brindle::dos
