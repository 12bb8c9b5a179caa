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
        auto& flags = cmd_.Flags();
        flags.StringVar(&lbName, "name", "", "", T("The name of the load balancer monitor."));
        flags.StringVar(&lbType, "type", "", "", TypeUsage());
        flags.StringVar(&lbDescription, "description", "", "", T("The descriptive text of the load balancer monitor."));
        flags.StringVar(&lbMonitorPort, "port", "", "", PortUsage());
        flags.StringVar(&lbMonitorInterval, "interval", "", "",
                        T("The interval between each health check. Shorter intervals may improve failover time, but "
                          "will increase load on the origins."));
        flags.StringVar(&lbMonitorRetries, "retries", "", "",
                        T("The number of retries to attempt in case of a timeout before marking the origin as "
                          "unhealthy."));
        flags.StringVar(&lbMonitorTimeout, "timeout", "", "",
                        T("The timeout (in seconds) before marking the health check as failed."));
        flags.StringVar(&lbMethod, "method", "", "", MethodUsage());
        flags.StringVar(&lbPath, "path", "", "", PathUsage());
        flags.StringArrayVar(&lbMonitorHeaders, "headers", "", {}, HeadersUpdateUsage());
        flags.StringVar(&lbMonitorAllowInsecure, "allow-insecure", "", "", AllowInsecureUsage());
        flags.StringVar(&lbExpectedCodes, "expected-codes", "", "", ExpectedCodesUsage());
        flags.StringVar(&lbExpectedBody, "expected-body", "", "", ExpectedBodyUsage());
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB monitor.") + "\n" +
                    constant::DocReference("update-monitor"));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string lbName, lbDescription, lbType, lbMethod, lbPath, lbMonitorPort, lbMonitorInterval, lbMonitorRetries,
        lbMonitorTimeout, lbMonitorAllowInsecure, lbExpectedBody, lbExpectedCodes;
    std::vector<std::string> lbMonitorHeaders;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        // The merge starts from the monitor as the service has it.
        return command::NotImplementedYet();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitorUpdate>(deps);
}

}  // namespace plugin::commands::glb::monitor
