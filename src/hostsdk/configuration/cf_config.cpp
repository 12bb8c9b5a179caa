/*
 * Loads the Zazuz Foundry view from its own JSON file. Only ConfigVersion and Target are taken; an
 * absent file or an unrecognised version gives the empty view, while unreadable or malformed text
 * is an error.
 */
#include "hostsdk/configuration/cf_config.h"

#include <nlohmann/json.hpp>

#include "platform/files.h"

namespace hostsdk::configuration {

common::Result<CFConfigData> LoadCFConfigData(const std::string& path) {
    // A missing file is not an error: the empty view has ConfigVersion 0 and no Target.
    if (!platform::FileExists(path)) return CFConfigData{};
    std::string content, error;
    if (!platform::ReadFile(path, content, error)) return common::Error(error);
    // Non-throwing parse: a failure comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(content, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return common::Error("unable to parse " + path + ": not a valid JSON object");
    auto version = doc.find("ConfigVersion");
    if (version == doc.end() || !version->is_number_integer()) return CFConfigData{};
    const int64_t v = version->get<int64_t>();
    // A version of 5, or one written as 3.0 (not an integer), also gives the empty view.
    if (v != 3 && v != 4) return CFConfigData{};
    CFConfigData data;
    data.ConfigVersion = static_cast<int>(v);
    auto target = doc.find("Target");
    if (target != doc.end() && !target->is_null()) {
        if (!target->is_string())
            return common::Error("unable to parse " + path + ": the value of \"Target\" is not a string");
        data.Target = target->get<std::string>();
    }
    return data;
}

}  // namespace hostsdk::configuration
