#include "config/editor.hpp"
#include "shared/configuration_save.hpp"

namespace brindle::editor {

Next SaveConfiguration(Editor& editor) {
    saveConfigurationFiles(editor.console, editor.values);
    // Loaded again, so that every value is held as the menu program will see it.
    return {Screen::Startup};
}

}  // namespace brindle::editor
