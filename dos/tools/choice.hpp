#pragma once
// CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]: shows the text and the choices
// ("text [Y,N]?"), waits for one of the choice keys at the console and sets the errorlevel
// to its place in the choices (1 for the first). /T takes choice c after nn seconds without
// a key. Errorlevel 255 after an error.
#include <string_view>

#include "dos/tools/tool_io.hpp"

namespace brindle::tools {

int runChoice(std::string_view tail, const ToolStreams& io);

// Keys from a stream, for a CHOICE that has no console: each byte is a key, and none comes
// after the end.
class StreamKeys : public KeySource {
  public:
    explicit StreamKeys(std::istream& in) : in_(in) {}
    std::optional<unsigned char> readKey(std::optional<std::chrono::milliseconds>) override;

  private:
    std::istream& in_;
};

}  // namespace brindle::tools
