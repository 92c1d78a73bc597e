#include "dos/command/line_reader.hpp"

#include <algorithm>
#include <istream>

namespace brindle::dos {

namespace {

constexpr char EndOfText = '\x1A';  // Ctrl-Z

// The first byte waits for the stream; the rest are only those already buffered, so that a
// pipe gives each line as soon as it is written.
std::size_t readFromStream(std::istream& in, std::span<char> buffer) {
    std::streambuf* bytes = in.rdbuf();
    if (buffer.empty() || bytes == nullptr || bytes->sgetc() == std::char_traits<char>::eof())
        return 0;
    const std::streamsize ready = std::max<std::streamsize>(bytes->in_avail(), 1);
    const std::streamsize wanted = std::min(ready, static_cast<std::streamsize>(buffer.size()));
    return static_cast<std::size_t>(bytes->sgetn(buffer.data(), wanted));
}

}  // namespace

std::size_t StringSource::read(std::span<char> buffer) {
    const std::size_t count = std::min(buffer.size(), bytes_.size());
    std::copy_n(bytes_.begin(), count, buffer.begin());
    bytes_.remove_prefix(count);
    return count;
}

std::size_t StreamSource::read(std::span<char> buffer) {
    return readFromStream(in_, buffer);
}

std::optional<FileSource> FileSource::open(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return FileSource(std::move(file));
}

std::size_t FileSource::read(std::span<char> buffer) {
    return readFromStream(file_, buffer);
}

std::optional<std::string> LineReader::next() {
    std::string line;
    bool any = false;  // a byte was read for this line, so it counts even when empty
    while (!ended_) {
        if (start_ == end_) {
            start_ = 0;
            end_ = source_.read(buffer_);
            if (end_ == 0) {
                ended_ = true;
                break;
            }
        }
        const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
        const auto last = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
        const auto stop =
            std::find_if(first, last, [](char c) { return c == '\n' || c == EndOfText; });
        line.append(first, stop);
        any = any || stop != first;
        start_ = static_cast<std::size_t>(stop - buffer_.begin());
        if (stop == last) continue;
        if (*stop == EndOfText) {
            ended_ = true;
            break;
        }
        ++start_;  // the LF
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    if (!any) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace brindle::dos
