/*
 * Derives every configuration path from the one folder ConfigDir chooses, so setting
 * TARVELCLOUD_CONFIG_HOME moves the main file, the Foundry file and the plug-ins together.
 */
#include "hostsdk/configuration/config_paths.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace hostsdk::configuration {

std::string ConfigDir(const platform::Environment& env) {
    std::string dir = env.Get("TARVELCLOUD_CONFIG_HOME");
    if (!dir.empty()) return dir;
    const std::string home = platform::UserHomeDir(env);
    const std::string current = platform::JoinPath(home, ".tarvelcloud");
    // The newer folder wins only when it already exists; nothing is created here, so a fresh home
    // gets <home>/.skyvane.
    if (platform::DirExists(current)) return current;
    return platform::JoinPath(home, ".skyvane");
}

std::string ConfigFilePath(const platform::Environment& env) {
    return platform::JoinPath(ConfigDir(env), "config.json");
}

std::string CFConfigFilePath(const platform::Environment& env) {
    return platform::JoinPath(platform::JoinPath(ConfigDir(env), ".cf"), "config.json");
}

std::string PluginRepoDir(const platform::Environment& env) {
    return platform::JoinPath(ConfigDir(env), "plugins");
}

std::string PluginDir(const platform::Environment& env, const std::string& pluginName) {
    return platform::JoinPath(PluginRepoDir(env), pluginName);
}

}  // namespace hostsdk::configuration
