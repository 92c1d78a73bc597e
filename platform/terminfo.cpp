#include "platform/terminfo.hpp"

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/visible_text.hpp"

// ncurses' terminfo layer only: its screen handling is never used. Its header defines a macro
// for every capability, so it comes last and the names here keep clear of them.
#define NCURSES_NOMACROS
#include <term.h>

namespace brindle {
namespace {

// Padding ($<5>, $<2*/>) is for terminals of a slower age: the bytes alone are sent.
std::string withoutPadding(std::string_view sequence) {
    std::string out;
    for (std::size_t at = 0; at < sequence.size(); ++at) {
        if (sequence[at] == '$' && at + 1 < sequence.size() && sequence[at + 1] == '<') {
            const std::size_t end = sequence.find('>', at);
            if (end != std::string_view::npos) {
                at = end;
                continue;
            }
        }
        out += sequence[at];
    }
    return out;
}

// A string capability of the loaded entry, or "" when the terminal lacks it.
std::string stringCapability(const char* name) {
    const char* value = ::tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
    return withoutPadding(value);
}

int numberCapability(const char* name) {
    return ::tigetnum(name);  // -1 when absent, -2 when not a number
}

TerminalDescription refused(std::string line) {
    TerminalDescription description;
    description.refusal = std::move(line);
    return description;
}

#ifndef BRINDLE_TERMINFO_DIRS
#define BRINDLE_TERMINFO_DIRS "/etc/terminfo:/lib/terminfo:/usr/share/terminfo"
#endif

// In a front-door session the terminfo entry comes from the system's own folders only: a
// TERMINFO, TERMINFO_DIRS or ~/.terminfo of the user's choosing could hold an entry made to
// crash the library. The variables are put back afterwards, for the selections.
class SystemTerminfoOnly {
  public:
    SystemTerminfoOnly()
        : active_(std::getenv("BRINDLE_FRONT_DOOR") != nullptr &&
                  std::string_view(std::getenv("BRINDLE_FRONT_DOOR")) == "1") {
        if (!active_) return;
        for (const char* name : Saved) saved_.push_back(remember(name));
        ::unsetenv("TERMINFO");
        ::unsetenv("HOME");  // so that no ~/.terminfo is reachable
        ::setenv("TERMINFO_DIRS", BRINDLE_TERMINFO_DIRS, 1);
    }
    ~SystemTerminfoOnly() {
        if (!active_) return;
        for (std::size_t i = 0; i < std::size(Saved); ++i) {
            if (saved_[i])
                ::setenv(Saved[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(Saved[i]);
        }
    }
    SystemTerminfoOnly(const SystemTerminfoOnly&) = delete;
    SystemTerminfoOnly& operator=(const SystemTerminfoOnly&) = delete;

  private:
    static constexpr const char* Saved[] = {"TERMINFO", "TERMINFO_DIRS", "HOME"};
    static std::optional<std::string> remember(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    bool active_;
    std::vector<std::optional<std::string>> saved_;
};

// Loads the entry for term into the library, or says why there is none to load.
std::optional<std::string> loadEntry(const std::string& term) {
    int status = 0;
    const SystemTerminfoOnly systemEntries;
    if (::setupterm(term.c_str(), -1, &status) == 0) return std::nullopt;
    if (status == -1) {
        return "no terminfo database to look up the terminal type \"" + visibleText(term) +
               "\" (TERM) in";
    }
    return "unknown terminal type \"" + visibleText(term) + "\" (TERM): it has no terminfo entry";
}

// Terminals of these families report the mouse whatever their entry says.
constexpr std::string_view MouseFamilies[] = {"xterm", "tmux", "screen"};

bool ofMouseFamily(std::string_view term) {
    for (const std::string_view family : MouseFamilies) {
        if (term.substr(0, family.size()) == family) return true;
    }
    return false;
}

// With the entry of term loaded.
bool entryReportsMouse(std::string_view term) {
    return !stringCapability("kmous").empty() || ofMouseFamily(term);
}

Charset chooseCharset(const LocaleEncoding& locale, bool hasLineDrawing) {
    if (locale.isUtf8()) return Charset::Unicode;
    return hasLineDrawing ? Charset::LineDrawing : Charset::Ascii;
}

}  // namespace

[[gnu::hot]] std::string expand(const std::string& sequence, int first, int second) {
    const char* expanded = ::tiparm(sequence.c_str(), first, second);
    return expanded != nullptr ? std::string(expanded) : std::string();
}

TerminalDescription describeTerminal(const char* term, const char* charsetOverride,
                                     const LocaleEncoding& locale) {
    if (term == nullptr || *term == '\0') {
        return refused(
            "TERM is not set: it must name the terminal's type (xterm-256color, "
            "linux ...)");
    }
    if (auto failure = loadEntry(term)) return refused(std::move(*failure));

    TerminalCapabilities caps;
    caps.cursorAddress = stringCapability("cup");
    caps.cursorForward = stringCapability("cuf");
    caps.home = stringCapability("home");
    caps.clear = stringCapability("clear");
    caps.hideCursor = stringCapability("civis");
    caps.showCursor = stringCapability("cnorm");
    caps.cursorStyle = stringCapability("Ss");
    caps.defaultCursorStyle = stringCapability("Se");
    caps.foreground = stringCapability("setaf");
    caps.background = stringCapability("setab");
    const int colours = numberCapability("colors");
    const bool hasColours = !caps.foreground.empty() && !caps.background.empty();
    caps.colours = !hasColours || colours < 8 ? 0 : colours >= 16 ? 16 : 8;
    caps.resetAttributes = stringCapability("sgr0");
    caps.bold = stringCapability("bold");
    caps.underline = stringCapability("smul");
    caps.reverse = stringCapability("rev");
    caps.blink = stringCapability("blink");
    caps.enableLineDrawing = stringCapability("enacs");
    caps.enterLineDrawing = stringCapability("smacs");
    caps.leaveLineDrawing = stringCapability("rmacs");
    const std::string acsc = stringCapability("acsc");
    caps.reportsMouse = entryReportsMouse(term);
    ::del_curterm(cur_term);  // everything needed is copied: the entry's memory goes back

    if (caps.cursorAddress.empty()) {
        return refused(std::string("the terminal type \"") + visibleText(term) +
                       "\" (TERM) cannot place its cursor, as full screens need");
    }
    TerminalDescription description;
    const bool hasLineDrawing =
        !acsc.empty() && !caps.enterLineDrawing.empty() && !caps.leaveLineDrawing.empty();
    Charset charset = chooseCharset(locale, hasLineDrawing);
    if (charsetOverride != nullptr && *charsetOverride != '\0') {
        if (const auto chosen = charsetNamed(charsetOverride)) {
            charset = *chosen == Charset::LineDrawing && !hasLineDrawing ? Charset::Ascii : *chosen;
        } else {
            description.notices.push_back(std::string("BRINDLE_CHARSET=") +
                                          visibleText(charsetOverride) +
                                          " is not one of utf8, acs, ascii: left to the locale");
        }
    }
    caps.glyphs = glyphTable(charset, acsc, locale);
    description.capabilities = std::move(caps);
    return description;
}

bool terminalReportsMouse(const char* term) {
    if (term == nullptr || *term == '\0') return false;
    if (ofMouseFamily(term)) return true;
    if (loadEntry(term)) return false;
    const bool reports = entryReportsMouse(term);
    ::del_curterm(cur_term);
    return reports;
}

std::string standardOutputClearSequence() {
    const char* term = std::getenv("TERM");
    if (::isatty(STDOUT_FILENO) == 0 || term == nullptr || *term == '\0') return "";
    int status = 0;
    const SystemTerminfoOnly systemEntries;
    if (::setupterm(term, STDOUT_FILENO, &status) != 0) return "";
    std::string clear = stringCapability("clear");
    ::del_curterm(cur_term);  // the entry's memory goes back, as after describeTerminal
    return clear;
}

}  // namespace brindle
