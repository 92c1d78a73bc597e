#pragma once
// The line typed at the prompt, with the editing keys of DOS: Backspace, Esc (the line is
// dropped, "\" shown and typing goes on below), F1 and Right (the next character of the last
// line), F3 (the rest of the last line), Ctrl-C (the line is given up). At most 127 characters.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace brindle::dos {

struct TypedLine {
    enum class Kind { Line, Interrupted, Ended } kind;
    std::string text;
};

class PromptLineEditor {
  public:
    // nextKey gives DOS key texts, none when no more keys come; what is typed is shown on echo.
    using NextKey = std::function<std::optional<std::string>()>;
    PromptLineEditor(NextKey nextKey, std::ostream& echo)
        : nextKey_(std::move(nextKey)), echo_(echo) {}

    TypedLine read();

  private:
    void type(std::string& line, std::string_view text);
    void copyFromLast(std::string& line, std::size_t count);

    NextKey nextKey_;
    std::ostream& echo_;
    std::string last_;
};

}  // namespace brindle::dos
