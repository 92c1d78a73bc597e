#pragma once
// Every failing operation of the platform layer and the console throws DosError, whose
// what() is the DOS error text that the programs' failure rules show.
#include <stdexcept>
#include <string>
#include <string_view>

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
inline constexpr const char* InvalidDirectory = "Invalid directory";
// A mapped drive whose host folder is not there, as DOS said of a drive without its disk; the
// letter follows ("Not ready reading drive D"). No Abort, Retry, Fail question is asked.
inline constexpr const char* NotReadyReadingDrive = "Not ready reading drive ";
inline constexpr const char* CannotRemoveDirectory =
    "Invalid path, not directory,\r\nor directory not empty";

// The messages of the interpreter and the DOS tools. Those that name what they refuse take the
// name after " - " (named(InvalidSwitch, "/Q") is "Invalid switch - /Q").
inline constexpr const char* InvalidSwitch = "Invalid switch";
inline constexpr const char* TooManyParameters = "Too many parameters";
inline constexpr const char* InvalidParameter = "Invalid parameter";
inline constexpr const char* InvalidNumberOfParameters = "Invalid number of parameters";
inline constexpr const char* InvalidPath = "Invalid path";
inline constexpr const char* InvalidDate = "Invalid date";
inline constexpr const char* InvalidTime = "Invalid time";
inline constexpr const char* MustSpecifyOnOrOff = "Must specify ON or OFF";
inline constexpr const char* BadCommand = "Bad command or file name";
inline constexpr const char* BatchFileMissing = "Batch file missing";
inline constexpr const char* LabelNotFound = "Label not found";
inline constexpr const char* ForCannotBeNested = "FOR cannot be nested";
inline constexpr const char* ErrorInExeFile = "Error in EXE file";
inline constexpr const char* NeitherProgram = " is neither a DOS program nor a host program";
inline constexpr const char* DuplicateOrNotFound = "Duplicate file name or File not found";
inline constexpr const char* RemoveCurrentDirectory = "Attempt to remove current directory";
inline constexpr const char* CopiedOntoItself = "File cannot be copied onto itself";
inline constexpr const char* CyclicCopy = "Cannot perform a cyclic copy";
inline constexpr const char* InsufficientDiskSpace = "Insufficient disk space";
inline constexpr const char* FindInvalidSwitch = "FIND: Invalid switch";
inline constexpr const char* FindParameterFormat = "FIND: Parameter format not correct";
inline constexpr const char* ChoiceInvalidSwitch = "CHOICE: invalid switch";
inline constexpr const char* ChoiceSwitchSyntax =
    "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices";
inline constexpr const char* ChoiceTimeoutSyntax =
    "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn";
inline constexpr const char* ChoiceTimeoutNotAChoice =
    "CHOICE: Timeout default not in specified (or default) choices.";

inline std::string named(std::string_view text, std::string_view name) {
    return std::string(text) + " - " + std::string(name);
}
}  // namespace dos_text

class DosError : public std::runtime_error {
  public:
    explicit DosError(const std::string& text) : std::runtime_error(text) {}
};

// The DOS text for a host errno value.
const char* dosTextForErrno(int error);
[[noreturn]] void throwDosErrno(int error);

}  // namespace brindle
