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
        Prepares(command::kInstanceAndOutput | command::kJsonInput);
        AddMonitorFlags(cmd_, flags, false);
        AddFlagJson(T("The JSON file or JSON string used to describe a GLB monitor.") + "\n" +
                    constant::DocReference("create-monitor"));
        AddFlagInstance();
        AddFlagOutput();
    }

    // The monitor being built; the load-balancing models take these over.
    MonitorFlags flags;
    int64_t port = 0;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        if (!JsonStr.empty()) return common::Ok();
        return CheckFlags();
    }

private:
    common::Status CheckFlags() {
        if (flags.name.empty()) return errors::InputMissing("name");
        if (flags.type.empty()) return errors::InputMissing("type");
        if (!utils::ContainsInStringSlices(constant::MONITOR_TYPE_CHOICES(), flags.type)) {
            return errors::Invalidvalue(flags.type, "type",
                                        utils::StringSliceToInterfaceSlice(constant::MONITOR_TYPE_CHOICES()));
        }
        if (!flags.port.empty()) {
            auto parsed = utils::ParseInt(flags.port);
            if (!parsed.ok()) return parsed.error();
            port = *parsed;
        }
        if ((flags.type == "HTTPS" || flags.type == "HTTP") &&
            !utils::ContainsInStringSlices(constant::MONITOR_EXPECTED_CODEs_CHOICES(), flags.expectedCodes)) {
            return errors::InvalidExpectedcodesError();
        }
        if (!flags.allowInsecure.empty() && flags.allowInsecure != "on" && flags.allowInsecure != "off") {
            return errors::Invalidvalue(flags.allowInsecure, "allow-insecure",
                                        utils::StringSliceToInterfaceSlice(constant::SWITCH_OPTIONS_CHOICES()));
        }
        for (const auto& header : flags.headers) {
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
