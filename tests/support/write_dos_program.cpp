// Writes one of the test DOS programs to a file, for the end-to-end scripts and benchmarks
// that run outside the test programs.
// Usage: write_dos_program com|exe <exit code> <file it creates> <output>
//        write_dos_program endless <file it creates> <output>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/dos_programs.hpp"

namespace {

int usage() {
    std::cerr << "usage: write_dos_program com|exe <exit code> <file it creates> <output>\n"
                 "       write_dos_program endless <file it creates> <output>\n";
    return 2;
}

std::string programBytes(const std::string& kind, int argc, char** argv) {
    if (kind == "endless" && argc == 4) return brindle::testing::endlessCom(argv[2]);
    if ((kind == "com" || kind == "exe") && argc == 5) {
        const auto code = static_cast<std::uint8_t>(std::atoi(argv[2]));
        return kind == "com" ? brindle::testing::tailWriterCom(code, argv[3])
                             : brindle::testing::tailWriterExe(code, argv[3]);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string bytes = programBytes(argv[1], argc, argv);
    if (bytes.empty()) return usage();
    std::ofstream out(argv[argc - 1], std::ios::binary);
    out << bytes;
    return out.flush() ? 0 : 1;
}
