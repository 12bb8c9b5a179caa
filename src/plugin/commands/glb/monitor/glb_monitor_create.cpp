#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_usage.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace plugin::commands::glb::monitor {
namespace {

std::vector<std::vector<std::string>> CreateUsage() {
    return {
        {constant::USAGE_REQUIRED_COMMON_INPUT_OPTIONS_NEW},
        {"--name NAME", "--type TCP", "[--port PORT]", "[--description DESCRIPTION]", "[--interval INTERVAL]",
         "[--retries RETRY]", "[--timeout TIMEOUT]", constant::USAGE_OPTIONS},
        {"--name NAME", "--type (HTTP|HTTPS)", "--path PATH", "[--port PORT]", "[--description DESCRIPTION]",
         "[--method GET|HEAD]", "[--headers HEADER1 --headers HEADER2...]", "[--interval INTERVAL]",
         "[--retries RETRY]", "[--timeout TIMEOUT]", "[--allow-insecure on|off]", "[--expected-body BODY]",
         "[--expected-codes CODE]", constant::USAGE_OPTIONS},
    };
}

class GLBMonitorCreate final : public command::BaseCommand {
public:
    explicit GLBMonitorCreate(command::Dependencies& deps)
        : BaseCommand(deps, "glb-monitor-create", T("Create a GLB monitor for a given service instance."),
                      CreateUsage()) {
        auto& flags = cmd_.Flags();
        flags.StringVar(&name, "name", "", "", T("The name of the load balancer monitor."));
        flags.StringVar(&type, "type", "", "", TypeUsage());
        flags.StringVar(&description, "description", "", "", T("The descriptive text of the load balancer monitor."));
        flags.StringVar(&lbMonitorPort, "port", "", "", PortUsage());
        flags.Int64Var(&interval, "interval", "", 60,
                       T("The interval between each health check. Shorter intervals may improve failover time, but "
                         "will increase load on the origins."));
        flags.Int64Var(&retries, "retries", "", 2,
                       T("The number of retries to attempt in case of a timeout before marking the origin as "
                         "unhealthy."));
        flags.Int64Var(&timeout, "timeout", "", 5,
                       T("The timeout (in seconds) before marking the health check as failed."));
        flags.StringVar(&method, "method", "", "", MethodUsage());
        flags.StringVar(&path, "path", "", "", PathUsage());
        flags.StringArrayVar(&lbMonitorHeaders, "headers", "", {}, HeadersCreateUsage());
        flags.StringVar(&lbMonitorAllowInsecure, "allow-insecure", "", "", AllowInsecureUsage());
        flags.StringVar(&expectedCodes, "expected-codes", "", "", ExpectedCodesUsage());
        flags.StringVar(&expectedBody, "expected-body", "", "", ExpectedBodyUsage());
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB monitor.") + "\n" +
                    constant::DocReference("create-monitor"));
        AddFlagInstance();
        AddFlagOutput();
    }

    // The monitor being built; the load-balancing models take these over.
    std::string name, type, description, method, path, expectedCodes, expectedBody;
    int64_t interval = 60, retries = 2, timeout = 5;
    int64_t port = 0;
    std::string lbMonitorPort;
    std::vector<std::string> lbMonitorHeaders;
    std::string lbMonitorAllowInsecure;

protected:
    common::Status PreRun(const std::vector<std::string>&) override {
        ApplyJSONFileRule();
        if (auto status = Setup()) return status;
        if (auto status = ParseCommonInputsOptions(false)) return status;
        if (!JsonStr.empty()) return common::Ok();
        return CheckFlags();
    }

private:
    common::Status CheckFlags() {
        if (name.empty()) return errors::InputMissing("name");
        if (type.empty()) return errors::InputMissing("type");
        if (!utils::ContainsInStringSlices(constant::MONITOR_TYPE_CHOICES(), type)) {
            return errors::Invalidvalue(type, "type",
                                        utils::StringSliceToInterfaceSlice(constant::MONITOR_TYPE_CHOICES()));
        }
        if (!lbMonitorPort.empty()) {
            auto parsed = utils::ParseInt(lbMonitorPort);
            if (!parsed.ok()) return parsed.error();
            port = *parsed;
        }
        if ((type == "HTTPS" || type == "HTTP") &&
            !utils::ContainsInStringSlices(constant::MONITOR_EXPECTED_CODEs_CHOICES(), expectedCodes)) {
            return errors::InvalidExpectedcodesError();
        }
        if (!lbMonitorAllowInsecure.empty() && lbMonitorAllowInsecure != "on" && lbMonitorAllowInsecure != "off") {
            return errors::Invalidvalue(lbMonitorAllowInsecure, "allow-insecure",
                                        utils::StringSliceToInterfaceSlice(constant::SWITCH_OPTIONS_CHOICES()));
        }
        for (const auto& header : lbMonitorHeaders) {
            if (header.find('=') == std::string::npos) {
                return errors::InvalidUsageError(T("Eg: '--headers Host=example.com' '--headers X-App-ID=abc123'"));
            }
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitorCreate>(deps);
}

}  // namespace plugin::commands::glb::monitor
