#pragma once
// The records a plug-in describes itself with, and their JSON form sent to
// the host on "SendMetadata".
#include <optional>
#include <string>
#include <vector>

namespace hostsdk::plugin {

struct VersionType {
    int Major = 0;
    int Minor = 0;
    int Build = 0;

    // "Major.Minor.Build".
    std::string String() const;
};

// An unset list is written as JSON null, an empty one as [].
using TextList = std::optional<std::vector<std::string>>;

struct Namespace {
    std::string ParentName;
    std::string Name;
    TextList Aliases;
    std::string Description;
    std::string Stage;
};

struct Flag {
    std::string Name;
    std::string Description;
    bool HasValue = false;
    bool Hidden = false;
};

struct Command {
    std::string Namespace;
    std::string Name;
    std::string Alias;
    TextList Aliases;
    std::string Description;
    std::string Usage;
    std::optional<std::vector<Flag>> Flags;
    bool Hidden = false;
    std::string Stage;
};

struct PluginMetadata {
    std::string Name;
    TextList Aliases;
    VersionType Version;
    VersionType MinCliVersion;
    std::optional<std::vector<Namespace>> Namespaces;
    std::optional<std::vector<Command>> Commands;
    VersionType SDKVersion;
    bool DelegateBashCompletion = false;
    bool PrivateEndpointSupported = false;
};

// The host SDK's own version, put into SDKVersion when metadata is sent.
VersionType SDKVersion();

// Compact JSON, keys in field order, no trailing newline.
std::string MetadataJSON(const PluginMetadata& metadata);

}  // namespace hostsdk::plugin
