/*
 * Gives tests a folder of their own and plain ways to write and read files in it. The constructor
 * of TemporaryDirectory moves the whole process into the new folder and the destructor moves it
 * back, so relative paths resolve there meanwhile. The file helpers throw when a file cannot be
 * opened, which ends the test at that point.
 */
#include "tests/support/test_support.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace brindle::testing {

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindle-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Leaves the folder before removing it; the error_code overloads keep the destructor from
    // throwing.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string putLeftOverTemporary(const std::filesystem::path& folder, const std::string& target) {
    // The writer has ended: a process that has been waited for.
    const pid_t writer = ::fork();
    // _exit skips the exit handlers and stream buffers inherited from the test program.
    if (writer == 0) ::_exit(0);
    ::waitpid(writer, nullptr, 0);
    const std::string name = "." + target + ".tmp" + std::to_string(writer) + "-0";
    putFile(folder / name, "PASSWORD");
    return name;
}

}  // namespace brindle::testing
