#pragma once
// A drive C: in a temporary folder with C:\BRINDLE current, a scripted terminal, and the
// commands of the installer carried out by the command interpreter in-process.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/console.hpp"
#include "tests/support/scoped_environment.hpp"
#include "tests/support/scripted_device.hpp"
#include "tests/support/test_support.hpp"

namespace brindle::testing {

class InstallationFolder : public InTemporaryDirectory {
  protected:
    InstallationFolder();

    // The command line of one interpreter call ("/C line").
    static std::string commandLine(const ScriptedDevice::ProcessCall& call);
    // The command lines of every process started so far.
    std::vector<std::string> commandLines() const;
    // 80 code page 437 bytes of a row of the screen as last shown, and all 25 rows.
    std::string rowBytes(int row) const;
    std::vector<std::string> screenRows() const;
    std::uint8_t attributeAt(int row, int column) const;
    std::filesystem::path installed(const std::string& name) const { return home_ / name; }

    std::filesystem::path driveC_;
    std::filesystem::path home_;
    ScopedEnvironment driveVariable_;
    ScopedEnvironment comspec_;
    ScriptedDevice device_;
    // Every command the installer ran, with the screen and the clock as it started.
    struct CommandSeen {
        std::string line;
        std::vector<std::string> screen;
        ClockReading clock;
    };
    std::vector<CommandSeen> seen_;
    // Stands in for the configuration editor ("zk_conf.exe"); runs when the installer starts it.
    std::function<void()> editor_;
    int editorRuns_ = 0;
};

}  // namespace brindle::testing
