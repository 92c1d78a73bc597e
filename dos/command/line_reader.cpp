/*
 * Turns the bytes of a string, a stream or a host file into DOS text, in lines or in larger
 * blocks. The sources share one contract, that a read of 0 means the end, and the loops here stop
 * on it. Both readers keep a window of bytes read but not yet given out, and next() starts from
 * that window before it asks the source for more. Once a reader meets Ctrl-Z or the end it sets
 * ended_ and does not read the source again.
 */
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
    // sgetc waits for a byte but does not take it, so the sgetn below still delivers it.
    if (buffer.empty() || bytes == nullptr || bytes->sgetc() == std::char_traits<char>::eof())
        return 0;
    // in_avail may give 0 or -1 although sgetc has just seen a byte; at least 1 is asked for,
    // since a count of 0 would read as the end.
    const std::streamsize ready = std::max<std::streamsize>(bytes->in_avail(), 1);
    const std::streamsize wanted = std::min(ready, static_cast<std::streamsize>(buffer.size()));
    return static_cast<std::size_t>(bytes->sgetn(buffer.data(), wanted));
}

}  // namespace

std::size_t StringSource::read(std::span<char> buffer) {
    const std::size_t count = std::min(buffer.size(), bytes_.size());
    std::copy_n(bytes_.begin(), count, buffer.begin());
    // The view itself is the read position: "abcde" read into 3 bytes leaves "de", and once it is
    // empty the count is 0.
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

// A file never has to wait for its bytes: a read fills the whole buffer, up to the end.
std::size_t FileSource::read(std::span<char> buffer) {
    std::streambuf* bytes = file_.rdbuf();
    if (buffer.empty() || bytes == nullptr) return 0;
    return static_cast<std::size_t>(
        bytes->sgetn(buffer.data(), static_cast<std::streamsize>(buffer.size())));
}

void FileSource::seek(std::uint64_t position) {
    // Moves only the file's position; bytes a reader has already buffered stay as they are. Reads
    // go straight to the stream buffer, so reaching the end sets no state on file_ that could stop
    // a later seek.
    file_.seekg(static_cast<std::streamoff>(position));
}

void pourBytes(ByteSource& source, bool textOnly,
               const std::function<void(std::string_view)>& write) {
    std::array<char, 65536> block{};
    while (const std::size_t count = source.read(block)) {
        const std::string_view bytes(block.data(), count);
        const std::size_t end = textOnly ? bytes.find(EndOfText) : std::string_view::npos;
        // Without a Ctrl-Z end is npos and substr gives the whole block; with one, the bytes
        // before it are still written.
        write(bytes.substr(0, end));
        if (end != std::string_view::npos) return;
    }
}

std::optional<std::string> LineReader::next() {
    std::string line;
    bool any = false;  // a byte was read for this line, so it counts even when empty
    while (!ended_) {
        if (start_ == end_) {
            start_ = 0;
            end_ = source_.read(buffer_);
            // Counts whole reads, from which position() takes off the unused window: "ab\ncd" read
            // at once makes 5, and after the line "ab" 2 bytes are left, so position() is 3.
            taken_ += end_;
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
        // No line end in the window: start_ now equals end_, so the next round refills it and the
        // line goes on.
        if (stop == last) continue;
        // start_ stays on the Ctrl-Z, so position() does not count it.
        if (*stop == EndOfText) {
            ended_ = true;
            break;
        }
        ++start_;  // the LF
        // The CR is taken from the line, not the buffer, so a CR and LF split between two reads
        // still pair up.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    if (!any) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string_view> LineBlockReader::next() {
    constexpr std::size_t Block = 256 * 1024;
    // What followed the last block moves to the front.
    std::size_t kept = restEnd_ - restStart_;
    // Kept bytes start at index 1 or later, so this forward copy may overlap. It overwrites the
    // block given last, which ends that view.
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(restStart_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(restEnd_), buffer_.begin());
    restStart_ = restEnd_ = 0;
    while (!ended_) {
        // Doubling keeps the regrowth rare for a very long line. The resize may move the buffer,
        // so views into it are made only afterwards.
        if (buffer_.size() < kept + Block)
            buffer_.resize(std::max(kept + Block, 2 * buffer_.size()));
        std::size_t count = source_.read(std::span(buffer_).subspan(kept));
        if (count == 0) {
            ended_ = true;
            break;
        }
        // Only the new bytes are searched for Ctrl-Z; the kept ones were searched when they came
        // in.
        const std::string_view fresh(buffer_.data() + kept, count);
        if (const std::size_t stop = fresh.find(EndOfText); stop != std::string_view::npos) {
            count = stop;
            ended_ = true;
        }
        kept += count;
        if (ended_) break;
        // With "ab\ncd" the last LF is at 2: "ab\n" is given and the bytes from 3 to 5 wait for
        // the next call.
        const std::size_t lastEnd = std::string_view(buffer_.data(), kept).rfind('\n');
        if (lastEnd == std::string_view::npos) continue;
        restStart_ = lastEnd + 1;
        restEnd_ = kept;
        return std::string_view(buffer_.data(), restStart_);
    }
    if (kept == 0) return std::nullopt;
    return std::string_view(buffer_.data(), kept);
}

}  // namespace brindle::dos
