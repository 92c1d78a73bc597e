/*
 * Opens host files, devices and temporary files, and gives each an output and an input stream over
 * one descriptor. Both streams share one buffer object, which gathers writes and reads ahead, so
 * the descriptor's position can differ from what the caller has written or read. sync() brings the
 * two into line and must come before anything else uses the descriptor. A failed open is thrown as
 * a DosError.
 */
#include "platform/shared_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <streambuf>

#include "platform/dos_error.hpp"
#include "platform/unique_fd.hpp"

namespace brindle {

namespace {

// A stream buffer over a descriptor: writes gathered and written on flush, reads in blocks.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
        setp(output_.data(), output_.data() + output_.size());
        // An empty read area makes the first read call underflow().
        setg(input_.data(), input_.data(), input_.data());
    }

    // What was read ahead goes back to the file position.
    void giveBackReadAhead() {
        // With 4096 bytes read and 100 of them used, the position moves back 3996.
        const auto unread = egptr() - gptr();
        if (unread > 0) lseek(descriptor_, -static_cast<off_t>(unread), SEEK_CUR);
        setg(input_.data(), input_.data(), input_.data());
    }

  protected:
    int overflow(int c) override {
        // Emptying the buffer first makes room for c, which did not fit. Called with end of file,
        // this only writes out.
        if (!writeOut()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return writeOut() ? 0 : -1; }

    // A large piece goes straight to the file after what is gathered, not a buffer at a time.
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        if (count < static_cast<std::streamsize>(output_.size()))
            return std::streambuf::xsputn(data, count);
        // The gathered bytes are older, so they must reach the file first.
        if (!writeOut() || !writeAll(data, static_cast<std::size_t>(count))) return 0;
        return count;
    }

    int underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // Gathered writes go out before the read, since both move the same file position.
        if (!writeOut()) return traits_type::eof();
        for (;;) {
            ssize_t got = read(descriptor_, input_.data(), input_.size());
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return traits_type::eof();
            setg(input_.data(), input_.data(), input_.data() + got);
            return traits_type::to_int_type(*gptr());
        }
    }

  private:
    bool writeAll(const char* from, std::size_t count) {
        while (count > 0) {
            // write() may take only part of the bytes; the loop carries on with the rest, and
            // starts again when a signal interrupts it.
            ssize_t written = write(descriptor_, from, count);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            from += written;
            count -= static_cast<std::size_t>(written);
        }
        return true;
    }

    bool writeOut() {
        const bool done = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        // The buffer is emptied even when the write failed, so those bytes are not tried again.
        setp(output_.data(), output_.data() + output_.size());
        return done;
    }

    int descriptor_;
    std::array<char, 4096> output_{};
    std::array<char, 4096> input_{};
};

int openOrThrow(const char* path, int flags) {
    // Close-on-exec keeps the descriptor from passing to a started program unless it is handed
    // over on purpose.
    int descriptor = open(path, flags | O_CLOEXEC, 0666);
    if (descriptor < 0) throwDosErrno(errno);
    return descriptor;
}

}  // namespace

struct SharedFile::Parts {
    explicit Parts(int fd) : descriptor(fd), buffer(fd), out(&buffer), in(&buffer) {}
    // The buffer writes nothing when it is destroyed, so without this flush the last gathered
    // bytes would be lost.
    ~Parts() { out.flush(); }
    UniqueFd descriptor;  // closed last, after the flush
    DescriptorBuffer buffer;
    std::ostream out;
    std::istream in;
};

SharedFile::SharedFile(int descriptor) : parts_(std::make_unique<Parts>(descriptor)) {}
// Defaulted here, where Parts is complete, because unique_ptr needs its destructor.
SharedFile::SharedFile(SharedFile&&) noexcept = default;
SharedFile& SharedFile::operator=(SharedFile&&) noexcept = default;
SharedFile::~SharedFile() = default;

SharedFile SharedFile::forWriting(const std::string& hostPath, bool append) {
    return SharedFile(
        openOrThrow(hostPath.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC)));
}

SharedFile SharedFile::forReading(const std::string& hostPath) {
    struct stat status {};
    // A folder can be opened for reading too, so the kind is checked before the open.
    if (stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        throw DosError(dos_text::FileNotFound);
    return SharedFile(openOrThrow(hostPath.c_str(), O_RDONLY));
}

SharedFile SharedFile::forDevice(const std::string& hostPath, bool writing) {
    // O_NOCTTY keeps an opened terminal from becoming this process's controlling terminal.
    return SharedFile(
        openOrThrow(hostPath.c_str(), (writing ? O_WRONLY | O_APPEND : O_RDONLY) | O_NOCTTY));
}

SharedFile SharedFile::nullDevice() {
    return SharedFile(openOrThrow("/dev/null", O_RDWR));
}

SharedFile SharedFile::temporary() {
    const char* folder = std::getenv("TMPDIR");
    std::string base = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    // O_TMPFILE makes a file that never has a name, but not every file system supports it;
    // otherwise a named file is made and its name removed at once, while the descriptor keeps it
    // alive.
    int descriptor = open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0) return SharedFile(descriptor);
    std::string pattern = base + "/brindle-pipe-XXXXXX";
    descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) throwDosErrno(errno);
    unlink(pattern.c_str());
    return SharedFile(descriptor);
}

int SharedFile::descriptor() const {
    return parts_->descriptor.get();
}

std::ostream& SharedFile::out() {
    return parts_->out;
}

std::istream& SharedFile::in() {
    return parts_->in;
}

void SharedFile::sync() {
    // Flushed first: the writes belong at the present position, before read-ahead moves it back.
    parts_->out.flush();
    parts_->buffer.giveBackReadAhead();
}

void SharedFile::rewind() {
    sync();
    // A stream that has met end of file refuses further reads until its state is cleared.
    parts_->in.clear();
    lseek(parts_->descriptor.get(), 0, SEEK_SET);
}

}  // namespace brindle
