#include "dos/command/environment.hpp"

#include <algorithm>

#include "dos/command/command_line.hpp"
#include "platform/dos_names.hpp"
#include "platform/program_search.hpp"

namespace brindle::dos {

DosEnvironment DosEnvironment::fromEntries(const std::vector<std::string>& entries) {
    DosEnvironment environment;
    for (const std::string& entry : entries) {
        std::size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        environment.set(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return environment;
}

std::vector<std::pair<std::string, std::string>>::iterator DosEnvironment::position(
    std::string_view name) {
    return std::find_if(variables_.begin(), variables_.end(),
                        [&](const auto& variable) { return sameDosName(variable.first, name); });
}

std::optional<std::string> DosEnvironment::find(std::string_view name) const {
    for (const auto& [key, value] : variables_)
        if (sameDosName(key, name)) return value;
    return std::nullopt;
}

std::string DosEnvironment::value(std::string_view name) const {
    return find(name).value_or(std::string());
}

void DosEnvironment::set(std::string_view name, std::string value) {
    if (value.empty()) {
        remove(name);
        return;
    }
    auto found = position(name);
    if (found != variables_.end())
        found->second = std::move(value);
    else
        variables_.emplace_back(std::string(name), std::move(value));
}

void DosEnvironment::remove(std::string_view name) {
    auto found = position(name);
    if (found != variables_.end()) variables_.erase(found);
}

StartingEnvironment environmentFromHost(const std::vector<std::string>& entries) {
    StartingEnvironment start{DosEnvironment::fromEntries(entries), {}};
    DosEnvironment& dos = start.dos;
    start.hostPath = dos.value("PATH");
    dos.remove("PATH");
    std::optional<std::string> carried = dos.find(DosPathCarrier);
    // Present but empty: a parent interpreter whose PATH was cleared.
    bool carriedAtAll = false;
    for (const std::string& entry : entries)
        if (sameDosName(std::string_view(entry).substr(0, entry.find('=')), DosPathCarrier))
            carriedAtAll = true;
    dos.remove(DosPathCarrier);
    if (carried)
        dos.set("PATH", *carried);
    else if (!carriedAtAll)
        dos.set("PATH", std::string(DefaultDosPath));
    if (!dos.find("COMSPEC")) dos.set("COMSPEC", std::string(DefaultComspec));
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
    for (const auto& [name, value] : environment.variables()) {
        if (sameDosName(name, "PATH"))
            dosPath = value;
        else
            entries.push_back(name + "=" + value);
    }
    std::string hostFolders;
    for (const std::string& folder : hostFoldersOfDosPath(drives, current, dosPath))
        hostFolders += folder + ':';
    hostFolders += hostPath;
    if (!hostFolders.empty() && hostFolders.back() == ':') hostFolders.pop_back();
    entries.push_back("PATH=" + hostFolders);
    entries.push_back(std::string(DosPathCarrier) + "=" + dosPath);
    return entries;
}

}  // namespace brindle::dos
