/*
 * Defines glb-monitor-create, which builds a health monitor from options and passes it to the
 * shared create flow of the monitor family with no positional argument. FromFlags copies the text
 * and number fields. CheckFlags then requires a name and a type and checks the type against the
 * allowed choices. It parses the port and --allow-insecure texts when they are set and checks
 * expected codes only for HTTP and HTTPS monitors. It also splits each --headers entry into a name
 * and its values. The first failing check returns its error.
 */
#include "plugin/commands/glb/monitor/monitor_checks.h"
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/commands/glb/monitor/monitor_flags.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"

namespace plugin::commands::glb::monitor {
namespace {

using models::LoadBalancerMonitor;
using models::LoadBalancerMonitors;

// Gives three forms: the input options, a TCP monitor, and an HTTP or HTTPS monitor whose usage
// lists --path as required and adds the request options.
std::vector<command::UsageWords> CreateUsage() {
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

class GLBMonitorCreate final : public command::CreateCommand<LoadBalancerMonitor, LoadBalancerMonitors> {
public:
    explicit GLBMonitorCreate(command::Dependencies& deps)
        : CreateCommand(deps, MonitorFamily(), kGLBMonitorCreate) {
        AddMonitorFlags(cmd_, flags, false);
        AddInputFlags(T("The JSON file or JSON string used to describe a GLB monitor.") + "\n" +
                      constant::DocReference("create-monitor"));
    }

    MonitorFlags flags;

protected:
    // Description, path and expected body are always present, so a created
    // monitor carries them, empty when not given.
    void FromFlags(LoadBalancerMonitor& m) override {
        m.Name = flags.name;
        m.Type = flags.type;
        m.Description = flags.description;
        m.Interval = flags.interval;
        m.Retries = flags.retries;
        m.Timeout = flags.timeout;
        m.Method = flags.method;
        m.Path = flags.path;
        m.ExpectedCodes = flags.expectedCodes;
        m.ExpectedBody = flags.expectedBody;
    }

    // Method, port, interval, retries and timeout are the service's to judge.
    common::Status CheckFlags(const command::Args&, LoadBalancerMonitor& m) override {
        if (m.Name.empty()) return errors::InputMissing("name");
        if (m.Type.empty()) return errors::InputMissing("type");
        // A type that is not in MONITOR_TYPE_CHOICES, compared exactly, is rejected here, before
        // any type-specific check.
        if (auto st = CheckType(m.Type)) return st;
        // The port arrives as text. An unset option is empty and leaves the model's port as it
        // was.
        if (!flags.port.empty()) {
            auto port = ParseNumber(flags.port, "port");
            if (!port.ok()) return port.error();
            m.Port = *port;
        }
        // Expected codes are checked only for HTTP and HTTPS. A TCP monitor keeps whatever
        // FromFlags copied, unchecked.
        if (m.Type == "HTTPS" || m.Type == "HTTP") {
            if (auto st = CheckExpectedCodes(m.ExpectedCodes)) return st;
        }
        // An empty text means the option was not set. Any other text must be a valid switch value,
        // such as on or off.
        if (!flags.allowInsecure.empty()) {
            auto on = ParseSwitch(flags.allowInsecure, "allow-insecure");
            if (!on.ok()) return on.error();
            m.AllowInsecure = *on;
        }
        // Values are split at commas, so '--headers Host=a.com,b.com' gives Host with two values.
        if (Given("headers")) {
            auto headers =
                ParseHeaders(flags.headers, true, T("Eg: '--headers Host=example.com' '--headers X-App-ID=abc123'"));
            if (!headers.ok()) return headers.error();
            m.Headers = std::move(*headers);
        }
        return common::Ok();
    }

private:
    // Returns true when the option was set on the command line, even when it was set to an empty
    // value.
    bool Given(const char* flag) { return cmd_.Flags().Changed(flag); }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorCreateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitorCreate>(deps);
}

const command::CommandInfo kGLBMonitorCreate{
    .name = "glb-monitor-create",
    .summary = "Create a GLB monitor for a given service instance.",
    .usage = [] { return command::UsagePatterns{CreateUsage()}; },
    .make = NewGLBMonitorCreateCommand,
};

}  // namespace plugin::commands::glb::monitor
