// The command line of every program: --help and --version answered, a wrong option refused
// with status 2, and the rest handed on as the program's DOS tail or command line.
#include "platform/program_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

// Describes a program with one entry in each list, so a help text built from it has something to
// show in every section. The operand kind is the one thing besides the name that varies between
// tests.
ProgramDescription program(const std::string& name, Operands operands) {
    ProgramDescription description{name, "[TAIL]", "Does one thing.", operands, {}, {}, {}};
    description.options.push_back({"--programs-only", "places the programs only"});
    description.environment.push_back({"BRINDLE_DRIVE_<L>", "host folder of drive L:"});
    description.exitStatuses.push_back({0, "done"});
    return description;
}

// Text without a line break comes back whole, because find then gives npos, and empty text stays
// empty.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// One command line and its expected outcome. The status decides which half counts: below 0 the
// arguments must be handed on, from 0 up they must be answered.
struct Case {
    Operands operands;
    std::vector<std::string> arguments;
    // Either the tail and options handed on...
    std::vector<std::string> operandsHandedOn;
    std::vector<std::string> optionsHandedOn;
    // ...or the answer: status and the first lines of standard output and standard error.
    int status = -1;
    std::string output;
    std::string error;
};

Case handedOn(Operands operands, std::vector<std::string> arguments, std::vector<std::string> tail,
              std::vector<std::string> options) {
    return Case{operands, std::move(arguments), std::move(tail), std::move(options), -1, "", ""};
}

Case answered(Operands operands, std::vector<std::string> arguments, int status, std::string output,
              std::string error) {
    return Case{operands,          std::move(arguments), {}, {}, status,
                std::move(output), std::move(error)};
}

// Being a std::string, it lets the table append it to plain literals with +. It must stand before
// Cases, since both are set up at run time in the order they are defined.
const std::string Tells = " (prog --help tells more)";

// The operand kind decides where options are looked for. With DosTail they count anywhere, so KWQ
// --help is refused for not standing alone. With Command they count only before the first operand,
// so /C echo --help goes through untouched. With None an operand such as ZTRM is itself an error.
// A single dash, as in -h, is ordinary tail text.
const Case Cases[] = {
    handedOn(Operands::DosTail, {}, {}, {}),
    handedOn(Operands::DosTail, {"KWQ"}, {"KWQ"}, {}),
    handedOn(Operands::DosTail, {"kwq", "and", "more"}, {"kwq", "and", "more"}, {}),
    handedOn(Operands::DosTail, {"/X", "-h"}, {"/X", "-h"}, {}),
    handedOn(Operands::DosTail, {"KWQ", "--programs-only"}, {"KWQ"}, {"--programs-only"}),
    answered(Operands::DosTail, {"--help"}, 0, "Usage: prog [TAIL]", ""),
    answered(Operands::DosTail, {"--version"}, 0,
             std::string("prog (Brindlemoore) ") + brindleVersion(), ""),
    answered(Operands::DosTail, {"--help", "KWQ"}, 2, "",
             "prog: --help is given alone, without other arguments" + Tells),
    answered(Operands::DosTail, {"KWQ", "--help"}, 2, "",
             "prog: --help is given alone, without other arguments" + Tells),
    answered(Operands::DosTail, {"--version", "--help"}, 2, "",
             "prog: --help is given alone, without other arguments" + Tells),
    answered(Operands::DosTail, {"--bogus"}, 2, "", "prog: unknown option --bogus" + Tells),
    answered(Operands::DosTail, {"KWQ", "--help=1"}, 2, "",
             "prog: unknown option --help=1" + Tells),
    answered(Operands::DosTail, {"--"}, 2, "", "prog: unknown option --" + Tells),
    handedOn(Operands::Command, {"/C", "echo", "--help"}, {"/C", "echo", "--help"}, {}),
    handedOn(Operands::Command, {"MENU.BAT", "--bogus"}, {"MENU.BAT", "--bogus"}, {}),
    answered(Operands::Command, {"--help", "/C", "dir"}, 2, "",
             "prog: --help is given alone, without other arguments" + Tells),
    answered(Operands::Command, {"--bogus", "/C", "dir"}, 2, "",
             "prog: unknown option --bogus" + Tells),
    answered(Operands::Command, {"--version"}, 0,
             std::string("prog (Brindlemoore) ") + brindleVersion(), ""),
    handedOn(Operands::None, {"--programs-only"}, {}, {"--programs-only"}),
    answered(Operands::None, {"ZTRM"}, 2, "", "prog: unexpected argument ZTRM" + Tells),
    answered(Operands::None, {"--programs-only", "--version"}, 2, "",
             "prog: --version is given alone, without other arguments" + Tells),
};

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, IsAnsweredOrHandedOn) {
    const Case& c = GetParam();
    std::variant<Invocation, Answer> read =
        readCommandLine(program("prog", c.operands), c.arguments);
    if (c.status < 0) {
        const Invocation* run = std::get_if<Invocation>(&read);
        // The message after << is evaluated only when the assertion fails. That matters because
        // std::get would throw if the variant held an Invocation.
        ASSERT_NE(run, nullptr) << "answered instead of run: " << std::get<Answer>(read).error;
        EXPECT_EQ(run->operands, c.operandsHandedOn);
        // Copied into a vector so that the options can be compared with the table whatever
        // container holds them.
        EXPECT_EQ(std::vector<std::string>(run->options.begin(), run->options.end()),
                  c.optionsHandedOn);
        return;
    }
    const Answer* answer = std::get_if<Answer>(&read);
    ASSERT_NE(answer, nullptr) << "run instead of answered";
    EXPECT_EQ(answer->status, c.status);
    // Help runs over many lines, so the table gives just its first. The error is compared in full,
    // with the line break that ends it.
    EXPECT_EQ(firstLine(answer->output), c.output);
    EXPECT_EQ(answer->error, c.error.empty() ? "" : c.error + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(Cases));

TEST(HelpText, TellsUsageOptionsEnvironmentAndExitStatuses) {
    const std::string help = helpText(program("prog", Operands::None));
    // helpText adds --help, --version and exit status 2 by itself; the description holds none of
    // them. The texts line up two spaces after the longest name of their section: --programs-only
    // has 15 characters, so --help with its 6 is followed by 11 spaces.
    EXPECT_EQ(help,
              "Usage: prog [TAIL]\n"
              "Does one thing.\n"
              "\n"
              "Options:\n"
              "  --help           show this help and end\n"
              "  --version        show the version and end\n"
              "  --programs-only  places the programs only\n"
              "\n"
              "Environment:\n"
              "  BRINDLE_DRIVE_<L>  host folder of drive L:\n"
              "\n"
              "Exit status:\n"
              "  0  done\n"
              "  2  a wrong option or argument; nothing was done\n");
}

}  // namespace
}  // namespace brindle
