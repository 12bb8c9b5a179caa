/*
 * Defines glb-monitor-update, which takes a monitor id and fills a patch for the shared update
 * flow from the options the user set. Patch reads the current monitor only for its headers. Other
 * fields come from the option texts, which are checked or parsed and written only when they are
 * non-empty. Description, path and expected body are written whenever their option was given.
 * Numbers arrive as text, so an unset option stays empty. The first failing check returns its
 * error, and later options are not read.
 */
#include "plugin/commands/glb/monitor/monitor_checks.h"
#include "plugin/commands/glb/monitor/monitor_commands.h"
#include "plugin/commands/glb/monitor/monitor_family.h"
#include "plugin/commands/glb/monitor/monitor_flags.h"
#include "plugin/constant/args.h"
#include "plugin/constant/strings.h"

namespace plugin::commands::glb::monitor {
namespace {

using models::LoadBalancerMonitor;
using models::LoadBalancerMonitors;

// Every option is bracketed. The TCP and HTTP forms differ only in which options apply.
std::vector<command::UsageWords> UpdateUsage() {
    const std::string_view id = constant::ARGS_GLB_MON;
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

class GLBMonitorUpdate final : public command::UpdateCommand<LoadBalancerMonitor, LoadBalancerMonitors> {
public:
    explicit GLBMonitorUpdate(command::Dependencies& deps)
        : UpdateCommand(deps, MonitorFamily(), kGLBMonitorUpdate, One(constant::ARGS_GLB_MON)) {
        AddMonitorFlags(cmd_, flags, true);
        AddInputFlags(T("The JSON file or JSON string used to describe a GLB monitor.") + "\n" +
                      constant::DocReference("update-monitor"));
    }

    MonitorFlags flags;

protected:
    // Only what a flag gives reaches the patch; empty texts and zeros in it
    // leave the monitor's value as it is.
    common::Status Patch(const command::Args&, const LoadBalancerMonitor& current, LoadBalancerMonitor& patch) override {
        // Given as the empty text, these clear their field.
        if (Given("description")) patch.Description = flags.description;
        if (Given("path")) patch.Path = flags.path;
        if (Given("expected-body")) patch.ExpectedBody = flags.expectedBody;
        // A new type is checked against the allowed choices before it reaches the patch.
        if (!flags.type.empty()) {
            if (auto st = CheckType(flags.type)) return st;
            patch.Type = flags.type;
        }
        patch.Name = flags.name;
        patch.Method = flags.method;
        // Codes are checked and written when the new type is HTTP or HTTPS, or when no type is
        // given but codes are. For example, with '--type TCP --expected-codes 200' the codes do
        // not reach the patch.
        if (flags.type == "HTTPS" || flags.type == "HTTP" || (flags.type.empty() && !flags.expectedCodes.empty())) {
            if (auto st = CheckExpectedCodes(flags.expectedCodes)) return st;
            patch.ExpectedCodes = flags.expectedCodes;
        }
        // Each tuple pairs an option's text with the patch field it fills and the name used in
        // errors. Empty texts are skipped, so '--retries 3' alone sets only Retries and leaves the
        // port, interval and timeout alone.
        for (auto [text, field, flag] : {std::tuple{&flags.port, &patch.Port, "port"},
                                         std::tuple{&flags.intervalText, &patch.Interval, "interval"},
                                         std::tuple{&flags.retriesText, &patch.Retries, "retries"},
                                         std::tuple{&flags.timeoutText, &patch.Timeout, "timeout"}}) {
            if (text->empty()) continue;
            auto number = ParseNumber(*text, flag);
            if (!number.ok()) return number.error();
            *field = *number;
        }
        if (!flags.allowInsecure.empty()) {
            auto on = ParseSwitch(flags.allowInsecure, "allow-insecure");
            if (!on.ok()) return on.error();
            patch.AllowInsecure = *on;
        }
        if (!flags.headers.empty()) {
            // A monitor with no headers starts from an empty list. EditHeaders applies the entries
            // to that list: 'X=none' removes X, and any other entry replaces the whole list.
            auto headers = EditHeaders(current.Headers.value_or(std::vector<models::HealthcheckHeader>{}),
                                       flags.headers, HeadersUpdateUsage());
            if (!headers.ok()) return headers.error();
            patch.Headers = std::move(*headers);
        }
        return common::Ok();
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewGLBMonitorUpdateCommand(command::Dependencies& deps) {
    return std::make_unique<GLBMonitorUpdate>(deps);
}

const command::CommandInfo kGLBMonitorUpdate{
    .name = "glb-monitor-update",
    .summary = "Update the GLB monitor for a given service instance.",
    .usage = [] { return command::UsagePatterns{UpdateUsage()}; },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_GLB_MON()}; },
    .make = NewGLBMonitorUpdateCommand,
};

}  // namespace plugin::commands::glb::monitor
