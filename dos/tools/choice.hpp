#pragma once
// CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]: shows the text and the choices
// ("text [Y,N]?"), waits for one of the choice keys at the console and sets the errorlevel
// to its place in the choices (1 for the first). /T takes choice c after nn seconds without
// a key. Errorlevel 255 after an error.
#include <chrono>
#include <functional>
#include <string_view>

#include "dos/tools/tool_io.hpp"

namespace brindle::tools {

int runChoice(std::string_view tail, const ToolStreams& io);

// Keys from a file or a pipe on standard input: each byte is a key. After the end none comes;
// a read with a time limit waits that time out first, as DOS kept asking an input at its end
// for a key until the time ran out ("REM | CHOICE /T:Y,5" waits five seconds).
class StreamKeys : public KeySource {
  public:
    using Pause = std::function<void(std::chrono::milliseconds)>;
    explicit StreamKeys(std::istream& in, Pause pause = sleepFor) : in_(in), pause_(pause) {}
    std::optional<unsigned char> readKey(std::optional<std::chrono::milliseconds> wait) override;

  private:
    static void sleepFor(std::chrono::milliseconds time);
    std::istream& in_;
    Pause pause_;
};

}  // namespace brindle::tools
