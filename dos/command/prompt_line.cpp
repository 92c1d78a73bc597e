/*
 * Builds a line from single keys, echoing changes as they happen, until Enter, Ctrl-C or the end
 * of the keys. Enter also stores the line in last_, which the copying keys of later reads draw on.
 * Typed and copied text both pass through type(), so the length limit holds for either.
 */
#include "dos/command/prompt_line.hpp"

#include <algorithm>

#include "dos/command/batch_runner.hpp"
#include "platform/keys.hpp"

namespace brindle::dos {

namespace {

// The DEL byte that most terminals send for the Backspace key: it rubs out as Backspace does.
const std::string Rubout = "\x7F";

bool isTypedCharacter(const std::string& key) {
    // The unsigned cast lets bytes from 0x80 up count as typed; as negative chars they would fail
    // the test.
    return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 && key != Rubout;
}

}  // namespace

void PromptLineEditor::type(std::string& line, std::string_view text) {
    // A full line takes no more, as DOS's input buffer did.
    text = text.substr(0, MaxBatchLine - std::min(line.size(), MaxBatchLine));
    // Line and echo get the same shortened text, so the screen never shows characters that the
    // line lacks.
    line += text;
    echo_ << text;
}

void PromptLineEditor::copyFromLast(std::string& line, std::size_t count) {
    // Copies by column, not by content: after "DIR C:", with "CD" typed, F1 adds "R" and F3 adds
    // "R C:".
    if (line.size() < last_.size()) type(line, std::string_view(last_).substr(line.size(), count));
}

TypedLine PromptLineEditor::read() {
    std::string line;
    for (;;) {
        echo_.flush();
        std::optional<std::string> key = nextKey_();
        if (!key) return {TypedLine::Kind::Ended, line};
        if (*key == key::Enter) {
            echo_ << "\r\n";
            // An empty line replaces last_ too, while Ctrl-C leaves it as it was.
            last_ = line;
            return {TypedLine::Kind::Line, line};
        }
        if (*key == key::CtrlC) return {TypedLine::Kind::Interrupted, {}};
        if (*key == key::Backspace || *key == Rubout) {
            if (!line.empty()) {
                line.pop_back();
                echo_ << "\b \b";
            }
        } else if (*key == key::Esc) {
            line.clear();
            echo_ << "\\\r\n";
        } else if (*key == key::F3) {
            copyFromLast(line, std::string::npos);
        } else if (*key == key::F1 || *key == key::Right) {
            copyFromLast(line, 1);
        } else if (isTypedCharacter(*key)) {
            type(line, *key);
        }
    }
}

}  // namespace brindle::dos
