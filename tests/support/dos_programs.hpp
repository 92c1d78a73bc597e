#pragma once
// Tiny DOS programs built from their bytes: each creates a file in the current folder, writes
// its command tail into it and exits with a chosen code (the endless one runs on instead).
#include <cstdint>
#include <string>

namespace brindle::testing {

// 8086 code for a load image at `origin` (0x100 for a .COM, 0 for an .EXE).
inline std::string tailWriterCode(std::uint16_t origin, std::uint8_t exitCode,
                                  const std::string& fileName) {
    const std::uint16_t name = origin + 0x25;
    const auto low = static_cast<unsigned char>(name & 0xFF);
    const auto high = static_cast<unsigned char>(name >> 8);
    // clang-format off
    const unsigned char code[] = {
        0x0E, 0x1F,                        // push cs; pop ds: the file name is ours
        0xB4, 0x3C, 0x31, 0xC9,            // ah = create, cx = 0 (a plain file)
        0xBA, low, high, 0xCD, 0x21,       // dx = the name; int 21h
        0x89, 0xC3,                        // bx = the handle
        0x06, 0x1F,                        // push es; pop ds: the tail is the PSP's
        0xB4, 0x40, 0x31, 0xC9,            // ah = write, cx = 0
        0x8A, 0x0E, 0x80, 0x00,            // cl = the length of the tail
        0xBA, 0x81, 0x00, 0xCD, 0x21,      // dx = the tail; int 21h
        0xB4, 0x3E, 0xCD, 0x21,            // close
        0xB8, exitCode, 0x4C, 0xCD, 0x21,  // exit with the code
    };
    // clang-format on
    std::string bytes(reinterpret_cast<const char*>(code), sizeof code);
    return bytes + fileName + '\0';
}

inline std::string tailWriterCom(std::uint8_t exitCode, const std::string& fileName) {
    return tailWriterCode(0x100, exitCode, fileName);
}

// A .COM that writes its tail as tailWriterCom does and then never ends, for stopping it from
// outside once its file shows that it runs: jmp $ where the exit was.
inline std::string endlessCom(const std::string& fileName) {
    std::string bytes = tailWriterCom(0, fileName);
    const std::size_t exit = bytes.size() - fileName.size() - 1 - 5;
    bytes.replace(exit, 5, "\xEB\xFE\x90\x90\x90");  // jmp $; nop; nop; nop
    return bytes;
}

inline void putWord(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// The smallest sound "MZ" file: a 32-byte header, no relocations, the stack after the code.
inline std::string tailWriterExe(std::uint8_t exitCode, const std::string& fileName) {
    const std::string code = tailWriterCode(0, exitCode, fileName);
    std::string bytes(32, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    const std::size_t size = bytes.size() + code.size();
    putWord(bytes, 2, static_cast<std::uint16_t>(size % 512));          // bytes on the last page
    putWord(bytes, 4, static_cast<std::uint16_t>((size + 511) / 512));  // pages
    putWord(bytes, 8, 2);                                               // header paragraphs
    putWord(bytes, 10, 0x20);                                           // least extra memory
    putWord(bytes, 12, 0xFFFF);                                         // most extra memory
    putWord(bytes, 14, 0x10);                                           // stack segment
    putWord(bytes, 16, 0x100);                                          // stack pointer
    putWord(bytes, 24, 0x1C);                                           // relocation table
    return bytes + code;
}

}  // namespace brindle::testing
