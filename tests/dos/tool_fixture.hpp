#pragma once
// The DOS tools run in-process on a drive C: of the test's own, with scripted console keys.
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "dos/tools/tool_io.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::testing {

// Keys from a script; a wait runs out when the script has ended, and a read without a time
// limit after its end fails the test rather than hang.
class ScriptedKeys : public KeySource {
  public:
    explicit ScriptedKeys(std::string keys) : keys_(std::move(keys)) {}
    std::optional<unsigned char> readKey(std::optional<std::chrono::milliseconds> wait) override {
        ++reads_;
        if (next_ < keys_.size()) return static_cast<unsigned char>(keys_[next_++]);
        if (!wait) ADD_FAILURE() << "a key was read after the script had ended";
        return std::nullopt;
    }
    int reads() const { return reads_; }

  private:
    std::string keys_;
    std::size_t next_ = 0;
    int reads_ = 0;
};

struct ToolRun {
    std::string out;
    std::string err;
    int status;
};

class ToolTest : public InTemporaryDirectory {
  protected:
    void put(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : files) {
            const std::filesystem::path path = directory_.path() / name;
            std::filesystem::create_directories(path.parent_path());
            putFile(path, bytes);
        }
    }

    tools::ToolFiles files() const {
        DriveTable drives;
        drives.map('C', directory_.path().string());
        return tools::ToolFiles(drives, DosLocation{'C', "\\"});
    }

    // keys: nullopt for a tool without a console.
    template <typename Run>
    ToolRun run(Run tool, const std::string& input, std::optional<std::string> keys) {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        ScriptedKeys scripted(keys.value_or(""));
        tools::ToolStreams io{in, out, err, keys ? &scripted : nullptr};
        const int status = tool(io);
        return {out.str(), err.str(), status};
    }
};

}  // namespace brindle::testing
