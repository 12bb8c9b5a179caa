#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_usage.h"
#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::monitor {
namespace {

std::vector<std::vector<std::string>> UpdateUsage() {
    const std::string id = constant::ARGS_GLB_MON;
    return {
        {id, constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {id, "[--name NAME]", "[--type TCP]", "[--port PORT]", "[--description DESCRIPTION]", "[--interval INTERVAL]",
         "[--retries RETRY]", "[--timeout TIMEOUT]", constant::USAGE_OPTIONS},
        {id, "[--name NAME]", "[--type HTTP|HTTPS]", "[--path PATH]", "[--port PORT]", "[--description DESCRIPTION]",
         "[--method GET|HEAD]", "[--headers HEADER1 --headers HEADER2...]", "[--interval INTERVAL]",
         "[--retries RETRY]", "[--timeout TIMEOUT]", "[--allow-insecure on|off]", "[--expected-body BODY]",
         "[--expected-codes CODE]", constant::USAGE_OPTIONS},
    };
}

class GLBMonitorUpdate final : public command::BaseCommand {
public:
    explicit GLBMonitorUpdate(command::Dependencies& deps)
        : BaseCommand(deps, "glb-monitor-update", T("Update the GLB monitor for a given service instance."),
                      UpdateUsage(), constant::ARGS_USAGE_GLB_MON()) {
        cmd_.args = One(constant::ARGS_GLB_MON);
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddMonitorFlags(cmd_, flags, true);
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB monitor.") + "\n" +
                    constant::DocReference("update-monitor"));
        AddFlagInstance();
        AddFlagOutput();
    }

    MonitorFlags flags;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // The merge starts from the monitor as the service has it.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitorUpdate>(deps);
}

}  // namespace plugin::commands::glb::monitor
