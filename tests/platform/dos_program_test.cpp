// Which files the interpreter hands to DOSBox: DOS programs by their name and first bytes.
#include "platform/dos_program.hpp"

#include <string>

#include "tests/support/dos_programs.hpp"
#include "tests/support/test_support.hpp"

namespace brindle {
namespace {

class DosProgramKind : public testing::InTemporaryDirectory {};

TEST_F(DosProgramKind, ByNameAndFirstBytes) {
    // The literal is split because 'E' is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    const std::string elf = std::string(
                                "\x7f"
                                "ELF",
                                4) +
                            std::string(60, '\0');
    const std::string exe = testing::tailWriterExe(0, "X");
    struct Case {
        const char* name;
        std::string bytes;
        ProgramKind kind;
    };
    // First bytes outweigh the name: COMMAND.COM holding an ELF header is a host program, and so
    // is a script named TOOL.EXE. CUT.EXE keeps 20 bytes, less than the 28-byte MZ header, and
    // SHORT.EXE lacks its last 10. Both still begin as DOS programs, so they are BadDosExe, while
    // plain text is NotProgram.
    const Case cases[] = {
        {"KEEN.COM", testing::tailWriterCom(0, "X"), ProgramKind::DosCom},
        {"keen.com", testing::tailWriterCom(0, "X"), ProgramKind::DosCom},
        {"WP.EXE", exe, ProgramKind::DosExe},
        {"wp.Exe", exe, ProgramKind::DosExe},
        {"COMMAND.COM", elf, ProgramKind::Host},
        {"TOOL.EXE", "#!/bin/sh\necho hi\n", ProgramKind::Host},
        {"top", elf, ProgramKind::Host},
        {"RUN.BAT", "@echo off\r\n", ProgramKind::Batch},
        {"NOTES.EXE", "just some text, no header at all", ProgramKind::NotProgram},
        {"EMPTY.EXE", "", ProgramKind::NotProgram},
        {"CUT.EXE", exe.substr(0, 20), ProgramKind::BadDosExe},
        {"SHORT.EXE", exe.substr(0, exe.size() - 10), ProgramKind::BadDosExe},
    };
    for (const Case& c : cases) {
        // The relative name puts the file in the fixture's temporary folder, where classifyProgram
        // then opens it by the same name.
        testing::putFile(c.name, c.bytes);
        EXPECT_EQ(classifyProgram(c.name), c.kind) << c.name;
    }
}

}  // namespace
}  // namespace brindle
