#include "plugin/entry/startup.h"

#include <iostream>

#include "hostsdk/configuration/config_paths.h"
#include "hostsdk/configuration/core_config.h"
#include "hostsdk/plugin/plugin.h"
#include "hostsdk/terminal/color.h"
#include "platform/console.h"
#include "plugin/commands/glb/glb/glb_commands.h"
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/pool/pool_commands.h"
#include "plugin/commands/instance/instance_commands.h"
#include "plugin/commands/permittednetwork/permitted_network_commands.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/commands/zonefile/zonefile_commands.h"
#include "plugin/i18n/detection/system_locale_detector.h"
#include "plugin/i18n/i18n.h"
#include "plugin/pelnar_plugin.h"
#include "plugin/runtime/runtime.h"

namespace plugin::entry {

void InitLanguageAndColors(const platform::Environment& env) {
    hostsdk::terminal::InitColorState(env, platform::IsTerminal(1));

    // An unreadable configuration only means no configured language here;
    // the run itself reports configuration errors.
    hostsdk::configuration::CoreConfig config(hostsdk::configuration::ConfigFilePath(env),
                                              hostsdk::configuration::CFConfigFilePath(env),
                                              [](const common::Error&) {});
    i18n::SystemLocaleDetector detector(env);
    i18n::Init(config.Locale(), detector);
}

namespace {
void AddAll(command::RootCommand& root, std::vector<std::unique_ptr<command::BaseCommand>> commands) {
    for (auto& c : commands) root.Add(std::move(c));
}
}  // namespace

void RegisterCommands(command::RootCommand& root, command::Dependencies& deps) {
    AddAll(root, commands::glb::glb::NewGLBCommands(deps));
    AddAll(root, commands::glb::monitor::NewGLBMonitorCommands(deps));
    AddAll(root, commands::glb::pool::NewGLBPoolCommands(deps));
    AddAll(root, commands::instance::NewInstanceCommands(deps));
    AddAll(root, commands::permittednetwork::NewPermittedNetworkCommands(deps));
    AddAll(root, commands::resourcerecord::NewRRCommands(deps));
    AddAll(root, commands::zone::NewZoneCommands(deps));
    AddAll(root, commands::zonefile::NewZoneFileCommands(deps));
}

int Main(const std::vector<std::string>& args) {
    const platform::Environment& env = platform::ProcessEnv();
    InitLanguageAndColors(env);

    command::RootCommand& root = command::RootCmd();
    command::Dependencies& deps = command::ProcessDependencies();
    RegisterCommands(root, deps);

    PelnarPlugin plugin(root, deps, std::cout, std::cerr);
    plugin.SetContextFactory([&env](hostsdk::plugin::PluginContext& pc, const std::vector<std::string>& run_args) {
        return runtime::NewContext(pc, run_args, env);
    });
    plugin.SetTraceHooks({[&env](hostsdk::plugin::PluginContext& pc) { runtime::SetUpTrace(pc, env); },
                          [] { runtime::CloseTrace(); }});
    int status = hostsdk::plugin::StartWithArgs(plugin, args, std::cout, env, std::cerr);
    std::cout.flush();
    std::cerr.flush();
    return status;
}

}  // namespace plugin::entry
