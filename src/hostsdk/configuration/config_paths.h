#pragma once
// Where the host keeps its configuration, plug-ins and their files.
#include <string>

#include "platform/environment.h"

namespace hostsdk::configuration {

// TARVELCLOUD_CONFIG_HOME when set; else <home>/.tarvelcloud when that folder
// exists; else <home>/.skyvane.
std::string ConfigDir(const platform::Environment& env);
std::string ConfigFilePath(const platform::Environment& env);
std::string CFConfigFilePath(const platform::Environment& env);
std::string PluginRepoDir(const platform::Environment& env);
std::string PluginDir(const platform::Environment& env, const std::string& pluginName);

}  // namespace hostsdk::configuration
