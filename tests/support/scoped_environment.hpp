/*
 * Keeps the first value seen of each variable in a map, from which the destructor sets it again
 * or, where there was none, removes it. Both set and unset call remember before they touch the
 * environment; the other way round the new value would be saved as the old one.
 */
#pragma once
// Environment variables set for one test and put back as they were afterwards.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace brindle::testing {

class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    // One variable set from the start.
    ScopedEnvironment(const std::string& name, const std::string& value) { set(name, value); }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value) {
        remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        remember(name);
        unsetenv(name.c_str());
    }

  private:
    void remember(const std::string& name) {
        // Only a name's first change is saved: after two calls of set the map still holds the
        // value from before both.
        if (saved_.count(name)) return;
        const char* value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace brindle::testing
