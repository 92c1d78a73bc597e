#pragma once
// Every failing operation of the platform layer and the console throws DosError, whose
// what() is the DOS error text that the programs' failure rules show.
#include <stdexcept>
#include <string>

namespace brindle {

namespace dos_text {
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* PathNotFound = "Path not found";
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* InvalidDrive = "Invalid drive specification";
inline constexpr const char* PermissionDenied = "Permission denied";
inline constexpr const char* PathFileAccess = "Path/File access error";
inline constexpr const char* TooManyFiles = "Too many files";
inline constexpr const char* DiskNotReady = "Disk not ready";
inline constexpr const char* DeviceIO = "Device I/O error";
inline constexpr const char* IllegalFunctionCall = "Illegal function call";
inline constexpr const char* OutOfMemory = "Out of memory";
inline constexpr const char* AccessDenied = "Access denied";
inline constexpr const char* UnableToCreateDirectory = "Unable to create directory";
inline constexpr const char* FileCreationError = "File creation error";
inline constexpr const char* ParameterMissing = "Required parameter missing";
inline constexpr const char* SyntaxError = "Syntax error";
}  // namespace dos_text

class DosError : public std::runtime_error {
  public:
    explicit DosError(const std::string& text) : std::runtime_error(text) {}
};

// The DOS text for a host errno value.
const char* dosTextForErrno(int error);
[[noreturn]] void throwDosErrno(int error);

}  // namespace brindle
