/*
 * Holds the variables in one list, each marked as DOS's or the host's, and converts between that
 * list and the host's "NAME=value" entries. PATH needs care on both ways: coming in, the host's
 * PATH is set aside and the DOS list is taken from its carrier variable; going out, both are
 * joined into a host PATH and the DOS list is carried again.
 */
#include "dos/command/environment.hpp"

#include <algorithm>

#include "dos/command/command_line.hpp"
#include "platform/dos_names.hpp"
#include "platform/program_search.hpp"

namespace brindle::dos {

namespace {

// The names of a comma-separated list, blanks around them taken off.
std::vector<std::string> splitAtCommas(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        // For "TERM, LANG" the first round takes "TERM" and leaves " LANG"; the second finds no
        // comma, and min() turns npos into the remaining length so that the list ends up empty.
        const std::size_t comma = std::min(list.find(','), list.size());
        if (std::string_view name = trim(list.substr(0, comma)); !name.empty())
            names.emplace_back(name);
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return names;
}

}  // namespace

DosEnvironment DosEnvironment::fromEntries(const std::vector<std::string>& entries) {
    DosEnvironment environment;
    for (const std::string& entry : entries) {
        std::size_t equals = entry.find('=');
        // Only the first "=" divides, so "A=B=C" gives A the value "B=C"; an entry with an empty
        // name is passed over too.
        if (equals == std::string::npos || equals == 0) continue;
        environment.setFromHost(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return environment;
}

std::vector<EnvironmentVariable>::iterator DosEnvironment::position(std::string_view name) {
    return std::find_if(variables_.begin(), variables_.end(),
                        [&](const auto& variable) { return sameDosName(variable.name, name); });
}

std::optional<std::string> DosEnvironment::find(std::string_view name) const {
    for (const EnvironmentVariable& variable : variables_)
        if (sameDosName(variable.name, name)) return variable.value;
    return std::nullopt;
}

std::string DosEnvironment::value(std::string_view name) const {
    return find(name).value_or(std::string());
}

void DosEnvironment::set(std::string_view name, std::string value) {
    put(name, std::move(value), true);
}

void DosEnvironment::setFromHost(std::string_view name, std::string value) {
    put(name, std::move(value), false);
}

void DosEnvironment::put(std::string_view name, std::string value, bool dos) {
    // No variable is ever stored with an empty value, so find() gives nothing for one that was
    // cleared.
    if (value.empty()) {
        remove(name);
        return;
    }
    auto found = position(name);
    if (found != variables_.end()) {
        found->value = std::move(value);
        // The mark is only ever added: a host value put over a DOS variable leaves it listed by
        // SET. The name also keeps its first spelling and its place.
        found->dos = found->dos || dos;
    } else {
        variables_.push_back({std::string(name), std::move(value), dos});
    }
}

void DosEnvironment::makeDos(std::string_view name) {
    auto found = position(name);
    if (found != variables_.end()) found->dos = true;
}

void DosEnvironment::remove(std::string_view name) {
    auto found = position(name);
    if (found != variables_.end()) variables_.erase(found);
}

StartingEnvironment environmentFromHost(const std::vector<std::string>& entries) {
    StartingEnvironment start{DosEnvironment::fromEntries(entries), {}};
    DosEnvironment& dos = start.dos;
    // The host's PATH must be taken out before the DOS list is stored, as both use the same name
    // here.
    start.hostPath = dos.value("PATH");
    dos.remove("PATH");
    std::optional<std::string> carried = dos.find(DosPathCarrier);
    // Present but empty: a parent interpreter whose PATH was cleared.
    bool carriedAtAll = false;
    // Empty values are not stored, so only the raw entries can tell the two cases apart:
    // "BRINDLE_DOS_PATH=" leaves PATH unset, while no such entry at all gives "C:\DOS".
    for (const std::string& entry : entries)
        if (sameDosName(std::string_view(entry).substr(0, entry.find('=')), DosPathCarrier))
            carriedAtAll = true;
    // The carrier is only for handing over; environmentForHostProgram() writes a new one from the
    // current PATH.
    dos.remove(DosPathCarrier);
    if (carried)
        dos.set("PATH", *carried);
    else if (!carriedAtAll)
        dos.set("PATH", std::string(DefaultDosPath));
    if (!dos.find("COMSPEC")) dos.set("COMSPEC", std::string(DefaultComspec));
    dos.makeDos("COMSPEC");
    dos.makeDos("PROMPT");
    // Listed names that are not set are passed over, since makeDos() creates nothing.
    for (const std::string& name : splitAtCommas(dos.value(HostNamesListed))) dos.makeDos(name);
    // The tail that an outer interpreter handed to this one is no variable of its own.
    dos.remove(CommandTailVariable);
    return start;
}

std::vector<std::string> environmentForHostProgram(const DosEnvironment& environment,
                                                   std::string_view hostPath,
                                                   const DriveTable& drives,
                                                   const DosLocation& current) {
    std::vector<std::string> entries;
    std::string dosPath;
    std::string dosNames;
    for (const auto& [name, value, dos] : environment.variables()) {
        // PATH is held back and written at the end in its two forms. The old name list is dropped
        // because a new one is built here.
        if (sameDosName(name, "PATH"))
            dosPath = value;
        else if (!sameDosName(name, HostNamesListed))
            entries.push_back(name + "=" + value);
        // With COMSPEC and PROMPT as DOS variables this grows to "COMSPEC,PROMPT". PATH needs no
        // mention, as the carrier brings it back as a DOS variable.
        if (dos && !sameDosName(name, "PATH")) dosNames += (dosNames.empty() ? "" : ",") + name;
    }
    if (!dosNames.empty()) entries.push_back(std::string(HostNamesListed) + "=" + dosNames);
    std::string hostFolders;
    for (const std::string& folder : hostFoldersOfDosPath(drives, current, dosPath))
        hostFolders += folder + ':';
    hostFolders += hostPath;
    // With an empty host PATH the last folder leaves a ":" behind, and an empty entry in a host
    // PATH would mean the working directory.
    if (!hostFolders.empty() && hostFolders.back() == ':') hostFolders.pop_back();
    entries.push_back("PATH=" + hostFolders);
    // This is written even when the PATH is empty, which is how environmentFromHost() knows that
    // it was cleared.
    entries.push_back(std::string(DosPathCarrier) + "=" + dosPath);
    return entries;
}

}  // namespace brindle::dos
