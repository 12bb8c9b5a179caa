/*
 * Starts the plug-in process. It sets colours and language, registers every command on the
 * process-wide root, and gives PelnarPlugin a context factory, trace hooks and a token-refresh
 * transport. It then hands control to the host SDK's StartWithArgs and returns its status. Main
 * wraps all of this so that running out of memory outside the run still prints a FAILED message
 * and exits with 1.
 */
#include "plugin/entry/startup.h"

#include <iostream>
#include <new>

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
#include "plugin/commands/recordset/record_set_commands.h"
#include "plugin/commands/resourcerecord/resource_record_commands.h"
#include "plugin/commands/zone/zone_commands.h"
#include "plugin/commands/zonefile/zone_file_commands.h"
#include "plugin/i18n/detection/system_locale_detector.h"
#include "plugin/i18n/i18n.h"
#include "plugin/pelnar_plugin.h"
#include "plugin/runtime/runtime.h"

namespace plugin::entry {

void InitLanguageAndColors(const platform::Environment& env) {
    // Colour depends on whether standard output, descriptor 1, is a terminal.
    hostsdk::terminal::InitColorState(env, platform::IsTerminal(1));

    // An unreadable configuration only means no configured language here;
    // the run itself reports configuration errors.
    hostsdk::configuration::CoreConfig config(hostsdk::configuration::ConfigFilePath(env),
                                              hostsdk::configuration::CFConfigFilePath(env),
                                              [](const common::Error&) {});
    i18n::SystemLocaleDetector detector(env);
    // Receives the configured locale together with a detector for the operating system's locale.
    i18n::Init(config.Locale(), detector);
}

void RegisterCommands(command::RootCommand& root, command::Dependencies& deps) {
    // The order of this list sets the order of the commands in the metadata, each family's
    // commands in their own order.
    for (command::CommandList family :
         {commands::glb::glb::GLBCommands(), commands::glb::monitor::GLBMonitorCommands(),
          commands::glb::pool::GLBPoolCommands(), commands::instance::InstanceCommands(),
          commands::permittednetwork::PermittedNetworkCommands(), commands::resourcerecord::RRCommands(),
          commands::zone::ZoneCommands(), commands::zonefile::ZoneFileCommands(),
          commands::recordset::RecordSetCommands()}) {
        for (const command::CommandInfo* info : family) root.Register(*info, deps);
    }
}

namespace {

// env and retries are captured by reference in the factories. Both outlive every use because
// StartWithArgs returns before this function does.
int RunProcess(const std::vector<std::string>& args) {
    const platform::Environment& env = platform::ProcessEnv();
    InitLanguageAndColors(env);

    command::RootCommand& root = command::RootCmd();
    command::Dependencies& deps = command::ProcessDependencies();
    RegisterCommands(root, deps);

    // One retry rule and waiting budget for the services and the token refresh.
    const runtime::RunRetries retries(env);
    PelnarPlugin plugin(root, deps, std::cout, std::cerr);
    // Command lines that work offline get a context without login, cache or service client. All
    // others get the full context with the shared retry settings.
    plugin.SetContextFactory(
        [&env, &retries, &root](hostsdk::plugin::PluginContext& pc, const std::vector<std::string>& run_args)
            -> common::Result<std::unique_ptr<context::Context>> {
            if (root.WorksOffline(run_args)) return runtime::NewOfflineContext(pc, run_args, env);
            return runtime::NewContext(pc, run_args, env, retries);
        });
    // The first hook sets up tracing from the host context and the second closes it.
    plugin.SetTraceHooks({[&env](hostsdk::plugin::PluginContext& pc) { runtime::SetUpTrace(pc, env); },
                          [] { runtime::CloseTrace(); }});
    int status = hostsdk::plugin::StartWithArgs(plugin, args, std::cout, env, std::cerr,
                                                [&env, &retries] { return runtime::NewRefreshTransport(env, retries); });
    // Flushing here writes any buffered output before the status goes back to the caller.
    std::cout.flush();
    std::cerr.flush();
    return status;
}

}  // namespace

int Main(const std::vector<std::string>& args) {
    // The run reports running out of memory itself; this catches it before
    // and around the run (start-up, the host context).
    try {
        return RunProcess(args);
    } catch (const std::bad_alloc&) {
        std::cerr << "FAILED\n" << T("The command ran out of memory.") << "\n\n";
        std::cerr.flush();
        return 1;
    }
}

}  // namespace plugin::entry
