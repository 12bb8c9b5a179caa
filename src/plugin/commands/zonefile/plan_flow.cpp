/*
 * Runs the shared end of a plan-based command. ShowPlan prints the plan's lines, notes and counts.
 * ApplyShownPlan either ends early (dry run or nothing to do), asks for confirmation, or applies
 * the plan through a ServiceChangeSender. While applying, it stops when Ctrl-C is caught and
 * updates a progress line on standard error. The outcome is reported as the JSON document in JSON
 * mode, then as a success line or an error text.
 */
#include "plugin/commands/zonefile/plan_flow.h"

#include <iostream>

#include "hostsdk/terminal/color.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "plugin/commands/zonefile/import_apply.h"
#include "plugin/commands/zonefile/progress_line.h"
#include "plugin/commands/zonefile/service_change_sender.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace {

// At most this many changes are outstanding with the service at once.
constexpr size_t kInFlight = 8;

}  // namespace

void ShowPlan(command::BaseCommand& cmd, const Plan& plan, const PlanContext& context) {
    for (const auto& line : PlanLines(plan, context.zone.name)) cmd.Say(line);
    for (const auto& note : Notes(plan, context)) cmd.Say(T("Note: {{.Note}}", {{"Note", note}}));
    cmd.Say(CountsLine(plan, context.skipped.size()));
}

common::Status ApplyShownPlan(command::BaseCommand& cmd, api::PelnarClient& client, const std::string& instance,
                              const Plan& plan, const PlanContext& context, const PlanFlow& flow) {
    using hostsdk::terminal::EntityNameColor;
    const std::string& origin = context.zone.name;
    // With nothing to change, or on a dry run, the service is never called. JSON mode still writes
    // the document, without an outcome.
    if (flow.dry_run || plan.Changes() == 0) {
        if (plan.Changes() == 0) cmd.Say(flow.up_to_date);
        if (cmd.JSONMode()) return cmd.FormattedOutput(Document(plan, context, flow.dry_run, std::nullopt, ""));
        cmd.Ok();
        return common::Ok();
    }

    const std::string count = std::to_string(plan.Changes());
    // JSON mode never asks, just as --force does. cannot_ask turns a question that would be needed
    // into an error.
    if (!flow.force && !cmd.JSONMode()) {
        if (!flow.cannot_ask.empty()) return common::Error(flow.cannot_ask);
        auto confirmed =
            cmd.Prompt(T("Apply {{.Count}} changes to zone '{{.Zone}}'?", {{"Count", count}, {"Zone", origin}}));
        if (!confirmed.ok()) return confirmed.error();
        // A declined question ends without applying anything and without an error.
        if (!*confirmed) return common::Ok();
    }

    cmd.Say(T("Applying {{.Count}} changes to zone '{{.Zone}}' ...",
              {{"Count", count}, {"Zone", EntityNameColor(origin)}}));
    ServiceChangeSender sender(client, instance, context.zone.id);
    platform::InterruptCatcher interrupt;
    // Progress is drawn only when file descriptor 2 is a terminal.
    ProgressLine progress(std::cerr, platform::IsTerminal(2));
    ApplyOptions options;
    options.in_flight = kInFlight;
    options.stop = [&interrupt] { return interrupt.Caught(); };
    options.progress = [&progress](size_t done, size_t total) { progress.Update(done, total); };
    const ApplyOutcome outcome = Apply(plan, sender, options);
    // The line is cleared before any report, so the report starts on a clean line.
    progress.Clear();

    // Stopped without a failure means the stop callback fired, that is Ctrl-C. A stop after a
    // failure is reported as that failure.
    const bool interrupted = outcome.stopped && !outcome.first_failure;
    if (cmd.JSONMode()) {
        const std::string interruption = interrupted ? T("Interrupted.") : std::string();
        // A failure to write the document ends the run. Otherwise the text report below follows as
        // well.
        if (auto st = cmd.FormattedOutput(Document(plan, context, false, outcome, interruption))) return st;
    }
    if (outcome.Complete()) {
        cmd.Say(T("Applied {{.Count}} changes to zone '{{.Zone}}'",
                  {{"Count", std::to_string(outcome.applied)}, {"Zone", EntityNameColor(origin)}}));
        cmd.Ok();
        return common::Ok();
    }
    const std::string report = EarlyEndText(outcome, origin, interrupted);
    if (interrupted) {
        // The run ends as Ctrl-C ends any other, after saying how far it got.
        cmd.UI().Failed(report);
        // Both streams are flushed so the report is out before the process is ended as
        // interrupted.
        std::cout.flush();
        std::cerr.flush();
        platform::EndAsInterrupted();
    }
    return common::Error(report);
}

}  // namespace plugin::commands::zonefile
