#pragma once
// Drive C: as the test's own folder, current at C:\, and one interpreter over it: lines run as
// typed at the prompt, files placed with one fixed local time, the folder's state read back.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "dos/command/interpreter.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::dos::testing_drive {

namespace fs = std::filesystem;

// 3 May 2026, 2:07 pm local time: what DIR shows as "05-03-26   2:07p".
inline fs::file_time_type fixedTime() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 3;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_isdst = -1;
    auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    return std::chrono::file_clock::from_sys(system);
}

// A "bytes free" line as "<free> bytes free" when its number ends in column 32, as DOS set it:
// the host's free space changes all the time.
inline std::string withoutFreeBytes(const std::string& text) {
    static const std::regex FreeLine("(^|\n)[ 0-9,]{32} bytes free");
    return std::regex_replace(text, FreeLine, "$1<free> bytes free");
}

// Files by name under a folder ("SUB/X.DAT"; a name ending in "/" is a folder), every entry and
// the folder itself given the fixed time.
inline void placeFiles(const fs::path& root, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
        fs::path path = root / name;
        if (name.back() == '/') {
            fs::create_directories(path);
            continue;
        }
        fs::create_directories(path.parent_path());
        brindle::testing::putFile(path, bytes);
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::last_write_time(entry.path(), fixedTime());
    fs::last_write_time(root, fixedTime());
}

class DriveC : public brindle::testing::InTemporaryDirectory {
  protected:
    DriveC() : state_(drivesOfTest(), DosLocation{'C', "\\"}) {}

    static DriveTable drivesOfTest() {
        DriveTable drives;
        drives.map('C', fs::current_path().string());
        return drives;
    }

    fs::path drive() const { return directory_.path(); }

    void place(const std::map<std::string, std::string>& files) { placeFiles(drive(), files); }

    std::string run(const std::string& line, const std::string& input = "") {
        std::ostringstream out;
        std::istringstream in(input);
        Interpreter interpreter(state_, environment_, out, in);
        interpreter.runTypedLine(line);
        return out.str();
    }

    // Every entry under C: as "FOLDER/NAME" with its bytes ("/" for a folder).
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(drive()))
            found[fs::relative(entry.path(), drive()).generic_string()] =
                entry.is_directory() ? "/" : brindle::testing::fileBytes(entry.path());
        return found;
    }

    DosState state_;
    DosEnvironment environment_;
};

}  // namespace brindle::dos::testing_drive
