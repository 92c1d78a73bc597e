// COPY, as DOS read its words: sources joined by "+", a target, and /A and /B switches that
// hold for the file before them and every file after. The sources pour a block at a time into
// a temporary file that then replaces the target whole, so a target that is also a source
// keeps its bytes until the end, and a failed copy leaves no part of a file.
#include <algorithm>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dos/command/command_line.hpp"
#include "dos/command/dos_devices.hpp"
#include "dos/command/dos_pattern.hpp"
#include "dos/command/file_commands.hpp"
#include "dos/command/line_reader.hpp"
#include "platform/dos_error.hpp"
#include "platform/dos_files.hpp"
#include "platform/dos_folders.hpp"
#include "platform/dos_names.hpp"

namespace brindle::dos {

namespace fs = std::filesystem;

namespace {

constexpr char EndOfText = '\x1A';

enum class Mode { Unset, Ascii, Binary };

struct CopyName {
    std::string name;
    Mode mode = Mode::Unset;
};

struct CopyRequest {
    std::vector<CopyName> sources;  // one a "+" group
    std::optional<CopyName> target;
    std::optional<bool> askBeforeReplacing;  // /-Y or /Y, the last of them
    std::string problem;                     // a message that stops the command
};

// The words of the line: "+" stands on its own wherever it is ("A+B" is three words).
std::vector<TailWord> copyTokens(std::string_view arguments) {
    std::vector<TailWord> tokens;
    for (const TailWord& word : scanTail(arguments)) {
        std::size_t start = 0;
        for (std::size_t plus = word.text.find('+'); plus != std::string::npos;
             plus = word.text.find('+', start)) {
            if (plus > start) tokens.push_back({word.text.substr(start, plus - start)});
            tokens.push_back({"+"});
            start = plus + 1;
        }
        if (start < word.text.size()) tokens.push_back({word.text.substr(start)});
    }
    return tokens;
}

// /-Y: ask before a file is replaced.
bool isAskSwitch(const TailWord& token) {
    const std::string_view value = token.value();
    return token.letter() == '-' && value.size() == 1 && upperLetter(value.front()) == 'Y';
}

// What COPYCMD ("/Y", "/-Y") says of the question; none when it says nothing.
std::optional<bool> askingOf(std::string_view copycmd) {
    std::optional<bool> ask;
    for (const TailWord& word : scanTail(copycmd)) {
        if (word.is('Y')) ask = false;
        if (isAskSwitch(word)) ask = true;
    }
    return ask;
}

CopyRequest parseCopy(std::string_view arguments) {
    CopyRequest request;
    Mode current = Mode::Unset;
    bool joinNext = false;
    CopyName* last = nullptr;
    for (const TailWord& token : copyTokens(arguments)) {
        if (token.text == "+") {
            joinNext = true;
        } else if (token.is('A') || token.is('B')) {
            current = token.is('A') ? Mode::Ascii : Mode::Binary;
            if (last) last->mode = current;
        } else if (token.is('Y') || isAskSwitch(token)) {
            request.askBeforeReplacing = isAskSwitch(token);
        } else if (token.isSwitch()) {
            // /V changes nothing: every copy is read back by the host's own means.
            if (!token.is('V')) request.problem = invalidSwitch(token.text);
        } else if (request.sources.empty() || joinNext) {
            request.sources.push_back({token.text, current});
            last = &request.sources.back();
            joinNext = false;
        } else if (!request.target) {
            request.target = CopyName{token.text, current};
            last = &*request.target;
        } else {
            request.problem = dos_text::named(dos_text::TooManyParameters, token.text);
        }
    }
    if (request.problem.empty() && request.sources.empty())
        request.problem = dos_text::ParameterMissing;
    return request;
}

// One file to be read: its host path and the name COPY shows for it.
struct SourceFile {
    std::string host;
    std::string shown;
    Mode mode;
    bool console = false;
};

std::vector<SourceFile> filesOf(const DosState& state, const CopyName& source) {
    if (std::optional<DosDevice> device = dosDevice(source.name)) {
        if (device->kind == DeviceKind::Console) return {{"", "CON", source.mode, true}};
        return {};  // never a host file of a device's name
    }
    std::string folder = upperCase(splitDosPath(source.name).folder);
    std::vector<SourceFile> files;
    for (const fs::path& path : matchingFiles(state, source.name))
        files.push_back(
            {path.string(), folder + newEntryName(path.filename().string()), source.mode, false});
    return files;
}

// The bytes of a source, a block at a time: a file up to its Ctrl-Z when read as text, the
// console (CON) always up to its Ctrl-Z.
void pourSource(const SourceFile& source, std::istream& in, bool ascii, const ByteWriter& write) {
    if (source.console) {
        StreamSource console(in);
        pourBytes(console, true, write);
        return;
    }
    std::optional<FileSource> file = FileSource::open(source.host);
    if (!file) throw DosError(dos_text::FileNotFound);
    pourBytes(*file, ascii, write);
}

// Where the copies go.
struct Target {
    enum Kind { File, Folder, Mask, Null, Console, Device } kind = Folder;
    std::string host;  // the file, the folder, or the mask's folder
    std::string mask;
    Mode mode = Mode::Unset;
    std::optional<DosDevice> device = std::nullopt;  // the printer or a serial line
};

Target targetOf(const DosState& state, const CopyRequest& request) {
    if (!request.target) return {Target::Folder, state.hostPath(""), {}, Mode::Unset};
    const CopyName& target = *request.target;
    if (std::optional<DosDevice> device = dosDevice(target.name)) {
        if (device->kind == DeviceKind::Null) return {Target::Null, {}, {}, target.mode};
        if (device->kind == DeviceKind::Console) return {Target::Console, {}, {}, target.mode};
        return {Target::Device, {}, {}, target.mode, device};
    }
    const char last = target.name.back();
    if (last == '\\' || last == ':' || isHostFolder(state.hostPath(target.name)))
        return {Target::Folder, state.hostPath(target.name), {}, target.mode};
    DosPathSplit parts = splitDosPath(target.name);
    if (hasWildcard(parts.name))
        return {Target::Mask, state.hostPath(parts.folder), parts.name, target.mode};
    return {Target::File, state.hostPathForNewFile(target.name), {}, target.mode};
}

std::string destinationOf(const Target& target, const SourceFile& source) {
    const std::string name = fs::path(source.host).filename().string();
    switch (target.kind) {
        case Target::Folder:
            return entryInFolder(target.host, name);
        case Target::Mask:
            return entryInFolder(target.host, applyRenameMask(target.mask, name));
        default:
            return target.host;
    }
}

class CopyRun {
  public:
    // ask: the question before a file is replaced; none when COPY does not ask.
    CopyRun(const DosState& state, std::ostream& out, std::istream& in, std::optional<Question> ask,
            const DeviceRoutes& devices)
        : state_(state), out_(out), in_(in), ask_(std::move(ask)), devices_(devices) {}

    // Writes what fill gives where the target says, a Ctrl-Z after it when ascii; false after
    // the message when it cannot.
    bool deliver(const Target& target, const std::string& destination, bool ascii,
                 const std::function<void(const ByteWriter&)>& fill) {
        auto withEnd = [&](const ByteWriter& write) {
            fill(write);
            if (ascii) write(std::string_view(&EndOfText, 1));
        };
        if (target.kind == Target::Null) {
            withEnd([](std::string_view) {});
            return true;
        }
        if (target.kind == Target::Console) {
            withEnd([this](std::string_view bytes) {
                out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            });
            return true;
        }
        if (target.kind == Target::Device) {
            try {
                DeviceRoutes::Output output = devices_.openForWriting(*target.device);
                std::ostream& stream = output.file().out();
                withEnd([&stream](std::string_view bytes) {
                    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                });
                output.finish();
                return true;
            } catch (const DosError& error) {
                out_ << error.what() << "\r\n";
                return false;
            }
        }
        try {
            pourIntoHostFile(destination, withEnd);
            return true;
        } catch (const DosError&) {
            out_ << dos_text::FileCreationError << "\r\n";
            return false;
        }
    }

    // Each file on its own: to a folder, a mask, one file or a device.
    int copyEach(const std::vector<SourceFile>& sources, const Target& target, bool showNames) {
        for (const SourceFile& source : sources) {
            const std::string destination = destinationOf(target, source);
            if (!source.console && sameHostEntry(source.host, destination)) {
                out_ << dos_text::CopiedOntoItself << "\r\n";
                failed_ = true;
                continue;
            }
            if (showNames) out_ << source.shown << "\r\n";
            if (!mayReplace(target, destination)) continue;
            if (copyFile(source, target, destination)) ++copied_;
        }
        return finish();
    }

    // Every file into one, in turn: /A by default, so each part ends at its Ctrl-Z and the
    // whole gets one.
    int join(const std::vector<SourceFile>& sources, const Target& target,
             const std::string& destination) {
        for (const SourceFile& source : sources) out_ << source.shown << "\r\n";
        const bool appending = std::any_of(sources.begin(), sources.end(), [&](const auto& source) {
            return !source.console && sameHostEntry(source.host, destination);
        });
        if (!appending && !mayReplace(target, destination)) return finish();
        auto fill = [&](const ByteWriter& write) {
            for (const SourceFile& source : sources)
                pourSource(source, in_, source.mode != Mode::Binary, write);
        };
        if (deliver(target, destination, target.mode != Mode::Binary, fill))
            copied_ = 1;
        else
            failed_ = true;
        return finish();
    }

  private:
    // Whether the copy goes on: when the destination file exists and COPY asks, the user's
    // answer; All answers every question after it too.
    bool mayReplace(const Target& target, const std::string& destination) {
        if (!ask_ || replaceAll_ || target.kind == Target::Null || target.kind == Target::Console ||
            target.kind == Target::Device || !isHostFile(destination))
            return true;
        const std::string shown = upperCase(dosPathText(state_.drives().locate(destination)));
        const std::optional<char> answer = (*ask_)("Overwrite " + shown + " (Yes/No/All)?", "YNA");
        replaceAll_ = answer == 'A';
        return answer == 'Y' || answer == 'A';
    }

    bool copyFile(const SourceFile& source, const Target& target, const std::string& destination) {
        const bool plain = source.mode != Mode::Ascii && target.mode != Mode::Ascii &&
                           !source.console &&
                           (target.kind == Target::File || target.kind == Target::Folder ||
                            target.kind == Target::Mask);
        try {
            if (plain) {
                copyHostFile(source.host, destination);
                return true;
            }
            auto fill = [&](const ByteWriter& write) {
                pourSource(source, in_, source.mode == Mode::Ascii, write);
            };
            if (deliver(target, destination, target.mode == Mode::Ascii, fill)) return true;
        } catch (const DosError&) {
            out_ << dos_text::FileCreationError << "\r\n";
        }
        failed_ = true;
        return false;
    }

    int finish() {
        out_ << std::setw(9) << copied_ << " file(s) copied\r\n";
        return failed_ || copied_ == 0 ? 1 : 0;
    }

    const DosState& state_;
    std::ostream& out_;
    std::istream& in_;
    std::optional<Question> ask_;
    bool replaceAll_ = false;
    const DeviceRoutes& devices_;
    int copied_ = 0;
    bool failed_ = false;
};

}  // namespace

int copyFiles(const DosState& state, std::string_view arguments, std::ostream& out,
              std::istream& in, const DeviceRoutes& devices, const ReplaceQuestion& question) {
    CopyRequest request = parseCopy(arguments);
    if (!request.problem.empty()) {
        out << request.problem << "\r\n";
        return 1;
    }
    std::vector<SourceFile> sources;
    bool anyWildcard = false;
    for (const CopyName& source : request.sources) {
        anyWildcard = anyWildcard || hasWildcard(source.name);
        std::vector<SourceFile> files = filesOf(state, source);
        sources.insert(sources.end(), files.begin(), files.end());
    }
    if (sources.empty()) {
        out << dos_text::FileNotFound << "\r\n" << std::setw(9) << 0 << " file(s) copied\r\n";
        return 1;
    }
    // A file is concatenated onto when several sources meet one name; without a target the
    // first source takes the others.
    const bool joined = request.sources.size() > 1;
    Target target = targetOf(state, request);
    const bool ask = request.askBeforeReplacing.value_or(
        askingOf(question.copycmd).value_or(question.askByDefault));
    CopyRun run(state, out, in, ask ? std::optional<Question>(question.ask) : std::nullopt,
                devices);
    if (joined && !request.target) {
        target = Target{Target::File, sources.front().host, {}, Mode::Unset};
        return run.join(sources, target, target.host);
    }
    const bool intoOne = target.kind == Target::File || target.kind == Target::Null ||
                         target.kind == Target::Console || target.kind == Target::Device;
    if (joined || (anyWildcard && intoOne)) {
        if (target.kind == Target::Mask) target.host = destinationOf(target, sources.front());
        return run.join(sources, target, target.host);
    }
    return run.copyEach(sources, target, anyWildcard);
}

}  // namespace brindle::dos
