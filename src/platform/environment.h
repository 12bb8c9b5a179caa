#pragma once
// Access to environment variables, passed in so that every layer can be
// tested with a map instead of the process environment.
#include <map>
#include <string>
#include <initializer_list>
#include <optional>

namespace platform {

class Environment {
public:
    virtual ~Environment() = default;
    // Empty text when the variable is unset.
    virtual std::string Get(const std::string& name) const = 0;
    // The value, or nothing when the variable is unset (set to the empty
    // text gives an empty value, for variables where being set matters).
    virtual std::optional<std::string> Lookup(const std::string& name) const {
        std::string value = Get(name);
        if (value.empty()) return std::nullopt;
        return value;
    }
    // First non-empty value of the given names, in order.
    std::string FirstNonEmpty(std::initializer_list<const char*> names) const;
};

// The real process environment, read at each call.
class ProcessEnvironment final : public Environment {
public:
    std::string Get(const std::string& name) const override;
    std::optional<std::string> Lookup(const std::string& name) const override;
};

// A fixed map, for tests.
class MapEnvironment final : public Environment {
public:
    MapEnvironment() = default;
    MapEnvironment(std::initializer_list<std::pair<const std::string, std::string>> values) : values_(values) {}
    std::string Get(const std::string& name) const override;
    std::optional<std::string> Lookup(const std::string& name) const override;
    void Set(const std::string& name, const std::string& value) { values_[name] = value; }
    void Unset(const std::string& name) { values_.erase(name); }

private:
    std::map<std::string, std::string> values_;
};

// The process-wide real environment.
const Environment& ProcessEnv();

}  // namespace platform
