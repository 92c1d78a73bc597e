#pragma once
// brindlemoore --export [FILE], --check FILE and --import FILE: the menus of drive C: as one
// TOML document (brindlemoore.toml(5)), for version control and configuration management.
// They ask no password: they are file operations of whoever may write drive C:.
#include <iosfwd>
#include <string>

#include "front/brindlemoore.hpp"
#include "platform/program_entry.hpp"

namespace brindle::front_door {

inline constexpr const char* ExportOption = "--export";
inline constexpr const char* CheckOption = "--check";
inline constexpr const char* ImportOption = "--import";

// Whether the command line asks for one of the three.
bool asksForMenuText(const Invocation& run);

// Runs the one asked for and returns its status: 0 done; 1 with one line on `messages` for
// every error; UsageStatus for a wrong command line.
int runMenuText(const Invocation& run, const Places& places, std::ostream& output,
                std::ostream& messages);

// The installation of drive C: as a document, to FILE (mode 0600, renamed into place) or,
// with "" or "-", to `output`.
int exportMenu(const DriveTable& drives, const std::string& file, std::ostream& output,
               std::ostream& messages);
// Reads and checks a document; writes nothing.
int checkMenu(const std::string& file, std::ostream& messages);
// Checks a document and writes the data files of drive C: from it, all or none, as a save of
// the editor does; a C: without an installation gets one first, as the first run makes it.
int importMenu(const Places& places, const std::string& file, std::ostream& messages);

}  // namespace brindle::front_door
