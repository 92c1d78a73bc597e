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
    return upperCase(std::string_view(word).substr(0, LabelLength));
}

// Every label of a batch file and the line after it, the first of equal labels winning, so
// that a GOTO costs the same however long the file is.
std::unordered_map<std::string, std::size_t> labelsOf(const BatchText& text) {
    std::unordered_map<std::string, std::size_t> labels;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        std::string_view line = trimLeft(text.lines[i]);
        if (!line.empty() && line.front() == ':') labels.emplace(labelKey(line.substr(1)), i + 1);
    }
    return labels;
}

}  // namespace

std::string_view withoutNulTail(std::string_view line) {
    return line.substr(0, line.find('\0'));
}

BatchText BatchText::read(ByteSource& source) {
    BatchText text;
    LineReader lines(source);
    while (std::optional<std::string> line = lines.next())
        text.lines.emplace_back(withoutNulTail(*line).substr(0, MaxBatchLine));
    return text;
}

BatchText BatchText::fromBytes(std::string_view bytes) {
    StringSource source(bytes);
    return read(source);
}

std::optional<BatchText> readBatchFile(const std::filesystem::path& path) {
    std::optional<FileSource> file = FileSource::open(path);
    if (!file) return std::nullopt;
    return BatchText::read(*file);
}

const std::string* BatchFrame::nextLine() {
    if (finished_ || next_ >= text_.lines.size()) return nullptr;
    return &text_.lines[next_++];
}

bool BatchFrame::gotoLabel(std::string_view label) {
    label = trimLeft(label);
    if (!label.empty() && label.front() == ':') label.remove_prefix(1);
    if (!labels_) labels_ = labelsOf(text_);
    auto found = labels_->find(labelKey(label));
    if (found == labels_->end()) return false;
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
    successor_.reset();
    return successor;
}

void BatchFrame::restart(BatchText text, std::vector<std::string> parameters) {
    text_ = std::move(text);
    labels_.reset();
    parameters_ = std::move(parameters);
    next_ = 0;
    finished_ = false;
}

}  // namespace brindle::dos
