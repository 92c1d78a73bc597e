// A line input on a real terminal: text pasted in one go (faster than anyone types, more than
// the keys kept ahead while busy) arrives whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/terminal_device.hpp"
#include "shared/console.hpp"
#include "tests/support/pseudo_terminal.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

TEST(LineInputOnATerminal, APasteOf255CharactersArrivesWhole) {
    testing::TemporaryDirectory folder;
    const std::string result = (folder.path() / "line.txt").string();
    std::string pasted;
    for (int i = 0; i < 255; ++i) pasted += static_cast<char>('A' + i % 26);

    testing::PseudoTerminal terminal([&] {
        auto device = TerminalDevice::open("line_input_terminal_test");
        Console console(*device, {});
        console.printText("TYPE:");
        const std::string line = console.readLine();
        std::ofstream(result, std::ios::binary) << line;
    });
    ASSERT_TRUE(terminal.waitFor("TYPE:"));
    terminal.type(pasted + "\r");
    terminal.waitForEnd();
    std::ifstream in(result, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), pasted);
}

}  // namespace
}  // namespace brindle
