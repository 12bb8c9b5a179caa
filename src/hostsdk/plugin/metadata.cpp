#include "hostsdk/plugin/metadata.h"

#include <nlohmann/json.hpp>

#include "hostsdk/configuration/sdk_version.h"

namespace hostsdk::plugin {

using nlohmann::ordered_json;

std::string VersionType::String() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

VersionType SDKVersion() {
    return {configuration::SDK_VERSION_MAJOR, configuration::SDK_VERSION_MINOR, configuration::SDK_VERSION_BUILD};
}

namespace {

ordered_json ToJSON(const VersionType& v) {
    ordered_json o = ordered_json::object();
    o["Major"] = v.Major;
    o["Minor"] = v.Minor;
    o["Build"] = v.Build;
    return o;
}

template <class T, class F>
ordered_json ListJSON(const std::optional<std::vector<T>>& list, F&& item) {
    if (!list) return nullptr;
    ordered_json a = ordered_json::array();
    for (const auto& x : *list) a.push_back(item(x));
    return a;
}

ordered_json Same(const std::string& s) { return s; }

ordered_json ToJSON(const Namespace& n) {
    ordered_json o = ordered_json::object();
    o["ParentName"] = n.ParentName;
    o["Name"] = n.Name;
    o["Aliases"] = ListJSON(n.Aliases, Same);
    o["Description"] = n.Description;
    o["Stage"] = n.Stage;
    return o;
}

ordered_json ToJSON(const Flag& f) {
    ordered_json o = ordered_json::object();
    o["Name"] = f.Name;
    o["Description"] = f.Description;
    o["HasValue"] = f.HasValue;
    o["Hidden"] = f.Hidden;
    return o;
}

ordered_json ToJSON(const Command& c) {
    ordered_json o = ordered_json::object();
    o["Namespace"] = c.Namespace;
    o["Name"] = c.Name;
    o["Alias"] = c.Alias;
    o["Aliases"] = ListJSON(c.Aliases, Same);
    o["Description"] = c.Description;
    o["Usage"] = c.Usage;
    o["Flags"] = ListJSON(c.Flags, [](const Flag& f) { return ToJSON(f); });
    o["Hidden"] = c.Hidden;
    o["Stage"] = c.Stage;
    return o;
}

}  // namespace

std::string MetadataJSON(const PluginMetadata& m) {
    ordered_json o = ordered_json::object();
    o["Name"] = m.Name;
    o["Aliases"] = ListJSON(m.Aliases, Same);
    o["Version"] = ToJSON(m.Version);
    o["MinCliVersion"] = ToJSON(m.MinCliVersion);
    o["Namespaces"] = ListJSON(m.Namespaces, [](const Namespace& n) { return ToJSON(n); });
    o["Commands"] = ListJSON(m.Commands, [](const Command& c) { return ToJSON(c); });
    o["SDKVersion"] = ToJSON(m.SDKVersion);
    o["DelegateBashCompletion"] = m.DelegateBashCompletion;
    o["PrivateEndpointSupported"] = m.PrivateEndpointSupported;
    // Texts come from catalogues; a stray invalid byte must not abort the run.
    return o.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace hostsdk::plugin
