#pragma once
// What kind of program a file found by the command interpreter is: a host executable, a batch
// file, or a DOS program that only an emulator can run.
#include <string>

namespace brindle {

enum class ProgramKind {
    Host,        // an ELF file, a "#!" script, or anything else the host runs itself
    Batch,       // a .BAT file, run by the interpreter
    DosCom,      // a .COM memory image
    DosExe,      // an .EXE with a sound "MZ" header
    BadDosExe,   // an .EXE whose "MZ" header is cut short or points past the end of the file
    NotProgram,  // an .EXE that is neither a host program nor a DOS one
};

// Looks at the name's extension (without regard to case) and the first bytes of the file.
ProgramKind classifyProgram(const std::string& hostPath);

}  // namespace brindle
