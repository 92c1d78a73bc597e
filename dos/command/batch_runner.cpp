/*
 * Reads batch text line by line by byte position and keeps the running state of one batch file.
 * BatchFrame holds the position of the next line and asks BatchText for the line there; GOTO only
 * replaces that position with one from the label table, which is rebuilt when the file's size or
 * time changes. To hand over to another batch file, replaceWith ends the frame and stores a
 * successor, takeSuccessor gives it out, and restart sets the frame to the start of the new text.
 */
#include "dos/command/batch_runner.hpp"

#include <unordered_map>

#include "dos/command/command_line.hpp"
#include "dos/command/expansion.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_names.hpp"
#include "shared/text.hpp"

namespace brindle::dos {

namespace {

constexpr std::size_t LabelLength = 8;

// The label a ":" line names, as GOTO compares it.
std::string labelKey(std::string_view label) {
    std::string word = firstWord(label).first;
    // Only eight characters count: longlabel1 and longlabel2 both become LONGLABE, so GOTO cannot
    // tell them apart.
    return upperCase(std::string_view(word).substr(0, LabelLength));
}

// A raw line as the batch runner takes it: up to a NUL byte, at most 127 characters.
std::string batchLineOf(std::string_view raw) {
    return std::string(withoutNulTail(raw).substr(0, MaxBatchLine));
}

}  // namespace

std::string_view withoutNulTail(std::string_view line) {
    return line.substr(0, line.find('\0'));
}

std::optional<BatchText> BatchText::ofFile(std::filesystem::path path) {
    if (!FileSource::open(path)) return std::nullopt;
    BatchText text;
    text.path_ = std::move(path);
    return text;
}

BatchText BatchText::fromBytes(std::string bytes) {
    BatchText text;
    text.bytes_ = std::move(bytes);
    return text;
}

std::unique_ptr<ByteSource> BatchText::openAt(std::uint64_t position) {
    if (!path_) {
        // substr throws when it starts past the end, so a position beyond the text is clamped and
        // reads as empty.
        const std::size_t from = std::min<std::uint64_t>(position, bytes_.size());
        return std::make_unique<StringSource>(std::string_view(bytes_).substr(from));
    }
    std::optional<FileSource> file = FileSource::open(*path_);
    if (!file) return nullptr;
    file->seek(position);
    return std::make_unique<FileSource>(std::move(*file));
}

std::optional<BatchLine> BatchText::lineAt(std::uint64_t position) {
    std::unique_ptr<ByteSource> source = openAt(position);
    // Tells a file that is gone from the plain end of the text, as both return none.
    missing_ = source == nullptr;
    if (missing_) return std::nullopt;
    LineReader reader(*source);
    std::optional<std::string> line = reader.next();
    if (!line) return std::nullopt;
    // The reader counts from where it was opened, so the start is added. It counts the uncut line:
    // in one of 200 characters, the 73 beyond the limit are skipped, not run as a line.
    return BatchLine{batchLineOf(*line), position + reader.position()};
}

std::pair<std::uintmax_t, std::filesystem::file_time_type> BatchText::fileState() const {
    std::error_code ignored;
    if (!path_) return {};
    return {std::filesystem::file_size(*path_, ignored),
            std::filesystem::last_write_time(*path_, ignored)};
}

const std::unordered_map<std::string, std::uint64_t>& BatchText::labels() {
    const auto state = fileState();
    if (labels_ && state == labelledState_) return *labels_;
    labels_.emplace();
    labelledState_ = state;
    std::unique_ptr<ByteSource> source = openAt(0);
    if (source == nullptr) return *labels_;
    LineReader reader(*source);
    while (std::optional<std::string> raw = reader.next()) {
        const std::string line = batchLineOf(*raw);
        std::string_view text = trimLeft(line);
        if (!text.empty() && text.front() == ':')
            labels_->emplace(labelKey(text.substr(1)), reader.position());
    }
    return *labels_;
}

std::optional<BatchText> readBatchFile(const std::filesystem::path& path) {
    return BatchText::ofFile(path);
}

std::optional<std::string> BatchFrame::nextLine() {
    if (finished_) return std::nullopt;
    std::optional<BatchLine> line = text_.lineAt(next_);
    if (!line) return std::nullopt;
    next_ = line->next;
    return std::move(line->text);
}

bool BatchFrame::gotoLabel(std::string_view label) {
    label = trimLeft(label);
    if (!label.empty() && label.front() == ':') label.remove_prefix(1);
    const auto& labels = text_.labels();
    auto found = labels.find(labelKey(label));
    // After a missing label next_ is unchanged; ending the batch is up to the caller.
    if (found == labels.end()) return false;
    next_ = found->second;
    return true;
}

void BatchFrame::shift() {
    if (!parameters_.empty()) parameters_.erase(parameters_.begin());
}

void BatchFrame::replaceWith(std::filesystem::path path, std::vector<std::string> parameters) {
    successor_ = std::pair{std::move(path), std::move(parameters)};
    finished_ = true;
}

std::optional<std::pair<std::filesystem::path, std::vector<std::string>>>
BatchFrame::takeSuccessor() {
    auto successor = std::move(successor_);
    // A moved-from optional still holds a value, so without this reset the next call would return
    // a successor again.
    successor_.reset();
    return successor;
}

void BatchFrame::restart(BatchText text, std::vector<std::string> parameters) {
    text_ = std::move(text);
    parameters_ = std::move(parameters);
    next_ = 0;
    finished_ = false;
}

}  // namespace brindle::dos
