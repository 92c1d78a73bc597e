#pragma once
// The one-key questions of the file commands: COPY's "Overwrite C:\X.TXT (Yes/No/All)?" and
// DEL /P's "C:\X.TXT,    Delete (Y/N)?".
#include <functional>
#include <optional>
#include <string_view>

namespace brindle::dos {

class CommandContext;

// Asks the question and gives the key that answered it, upper-cased, out of those allowed
// ("YNA"); none when no answer can come (the input has ended).
using Question =
    std::function<std::optional<char>(std::string_view question, std::string_view allowed)>;

// The question as DOS asked it: on the command's output, the key shown after it with the line
// end. The key comes from the input the command was given when it is redirected or piped
// (`echo y| copy a b`), else from the console; other keys are passed over.
Question askOn(CommandContext& context);

}  // namespace brindle::dos
