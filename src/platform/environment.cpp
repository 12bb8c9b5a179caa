#include "platform/environment.h"

#include <cstdlib>

namespace platform {

std::string Environment::FirstNonEmpty(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        std::string value = Get(name);
        if (!value.empty()) return value;
    }
    return {};
}

std::string ProcessEnvironment::Get(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::optional<std::string> ProcessEnvironment::Lookup(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string MapEnvironment::Get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string() : it->second;
}

std::optional<std::string> MapEnvironment::Lookup(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

const Environment& ProcessEnv() {
    static const ProcessEnvironment env;
    return env;
}

}  // namespace platform
