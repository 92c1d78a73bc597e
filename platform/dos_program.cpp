/*
 * Sorts a host file into a program kind by its extension and its leading bytes. One read of at
 * most 28 bytes serves both the signature tests and the header check, and the count of bytes got
 * guards each of them. A .BAT name is settled without opening the file, and only an .EXE with the
 * MZ mark has its sizes compared with the file's length.
 */
#include "platform/dos_program.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/dos_names.hpp"

namespace brindle {

namespace {

// The fields of the "MZ" header that say where the load image lies.
struct ExeHeader {
    std::uint16_t bytesOnLastPage;
    std::uint16_t pages;
    std::uint16_t headerParagraphs;
};

constexpr std::size_t ExeHeaderSize = 28;

std::uint16_t word(const std::array<unsigned char, ExeHeaderSize>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The header is whole, and the image it describes starts and ends inside the file.
bool soundExeHeader(const std::array<unsigned char, ExeHeaderSize>& bytes, std::size_t got,
                    std::uintmax_t fileSize) {
    if (got < ExeHeaderSize) return false;
    const ExeHeader header{word(bytes, 2), word(bytes, 4), word(bytes, 8)};
    // Refusing zero pages also keeps the subtraction of one page below from wrapping around.
    if (header.pages == 0 || header.bytesOnLastPage >= 512) return false;
    // The page count includes the last page: 3 pages with 100 bytes on the last end at 2 * 512 +
    // 100 = 1124, while 0 there means a full page and gives 1536.
    const std::uintmax_t imageEnd =
        header.bytesOnLastPage == 0
            ? std::uintmax_t{header.pages} * 512
            : (std::uintmax_t{header.pages} - 1) * 512 + header.bytesOnLastPage;
    const std::uintmax_t headerEnd = std::uintmax_t{header.headerParagraphs} * 16;
    return headerEnd >= ExeHeaderSize && headerEnd <= imageEnd && imageEnd <= fileSize;
}

}  // namespace

ProgramKind classifyProgram(const std::string& hostPath) {
    const std::string extension = upperCase(std::filesystem::path(hostPath).extension().string());
    if (extension == ".BAT") return ProgramKind::Batch;
    std::array<unsigned char, ExeHeaderSize> bytes{};
    std::ifstream file(hostPath, std::ios::binary);
    file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    const auto got = static_cast<std::size_t>(file.gcount());
    const bool elf =
        got >= 4 && bytes[0] == 0x7f && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F';
    const bool script = got >= 2 && bytes[0] == '#' && bytes[1] == '!';
    // Tested before .COM and .EXE, so a host executable keeps running on the host under either
    // name.
    if (elf || script) return ProgramKind::Host;
    if (extension == ".COM") return ProgramKind::DosCom;
    if (extension != ".EXE") return ProgramKind::Host;
    const bool mz =
        got >= 2 && ((bytes[0] == 'M' && bytes[1] == 'Z') || (bytes[0] == 'Z' && bytes[1] == 'M'));
    if (!mz) return ProgramKind::NotProgram;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(hostPath, error);
    if (error) return ProgramKind::BadDosExe;
    return soundExeHeader(bytes, got, size) ? ProgramKind::DosExe : ProgramKind::BadDosExe;
}

}  // namespace brindle
