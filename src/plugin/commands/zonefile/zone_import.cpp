#include <iostream>

#include "hostsdk/terminal/color.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/zone_records.h"
#include "plugin/commands/zonefile/import_apply.h"
#include "plugin/commands/zonefile/import_check.h"
#include "plugin/commands/zonefile/import_plan.h"
#include "plugin/commands/zonefile/import_report.h"
#include "plugin/commands/zonefile/progress_line.h"
#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/commands/zonefile/service_change_sender.h"
#include "plugin/commands/zonefile/ttl_mapping.h"
#include "plugin/commands/zonefile/zone_file_input.h"
#include "plugin/commands/zonefile/zone_file_commands.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {
namespace {

namespace zf = ::zonefile;

constexpr size_t kInFlight = 8;

class ZoneImport final : public command::BaseCommand {
public:
    explicit ZoneImport(command::Dependencies& deps)
        : BaseCommand(deps, kZoneImport) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        cmd_.Flags().StringVar(&file, "file", "", "",
                               T("The zone file to import; '-' reads it from standard input."));
        cmd_.Flags().BoolVar(&dryRun, "dry-run", "", false, T("Show the changes without making them."));
        cmd_.Flags().BoolVar(&deleteMissing, "delete-missing", "", false,
                             T("Delete the zone's records that the file does not hold."));
        cmd_.Flags().BoolVar(&skipUnsupported, "skip-unsupported", "", false,
                             T("Skip records of types the service does not support instead of failing."));
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Apply the changes without prompting for confirmation."));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string file;
    bool dryRun = false;
    bool deleteMissing = false;
    bool skipUnsupported = false;
    bool force = false;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        if (file.empty()) return errors::InputMissing("file");
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string instance = GetServiceInstanceId();

        auto text = ReadZoneFileText(file);
        if (!text.ok()) return text.error();
        auto zone = Client->GetZone(instance, zoneID);
        if (!zone.ok()) return zone.error();
        PlanContext context{{zoneID, zone->Name.value_or("")}, {}, {}, {}, {}};
        const std::string& origin = context.zone.name;
        const plugin::i18n::Data names{{"Zone", EntityNameColor(origin)}};

        zf::ReadOptions options;
        options.file_name = file;
        options.origin = origin;
        options.skip_unsupported = skipUnsupported;
        zf::ReadResult read = zf::Read(*text, options);
        text->clear();
        text->shrink_to_fit();
        if (!read.ok()) return read.Error();
        for (const auto& s : read.skipped) {
            if (s.outside) {
                Warn(T("Line {{.Line}}: the name '{{.Name}}' is outside the zone '{{.Zone}}'; skipped.",
                       {{"Line", std::to_string(s.line)}, {"Name", s.name}, {"Zone", origin}}));
            }
            if (!s.unsupported) continue;
            Warn(T("Line {{.Line}}: the service does not support records of type {{.Type}}; skipped.",
                   {{"Line", std::to_string(s.line)}, {"Type", s.type}}));
        }
        context.skipped = std::move(read.skipped);
        context.soa_ttl = read.soa_ttl;
        context.ttl_changes = MapTtls(read.records);

        Say(T("Comparing the file with zone '{{.Zone}}' ...", names));
        auto current = ReadZone(instance, zoneID);
        if (!current.ok()) return current.error();
        Plan plan = MakePlan(std::move(*current), std::move(read.records), deleteMissing);
        // The zone as the plan leaves it is checked before anything is asked or changed.
        std::vector<zf::Finding> findings = CheckAfterPlan(plan, origin);
        const bool refused = zf::Count(findings).errors > 0;
        if (!refused) context.warnings = std::move(findings);  // warnings alone

        if (!JSONMode()) ShowPlan(plan, context);
        if (refused) return common::Error(RefusalText(findings));
        if (dryRun || plan.Changes() == 0) {
            if (plan.Changes() == 0) Say(T("Zone '{{.Zone}}' is already up to date.", names));
            if (JSONMode()) return FormattedOutput(Document(plan, context, dryRun, std::nullopt, ""));
            Ok();
            return common::Ok();
        }

        const std::string count = std::to_string(plan.Changes());
        if (!force && !JSONMode()) {
            if (file == "-") {
                return common::Error(T("The zone file came from standard input, so the question cannot be answered "
                                       "there; add -f to apply the changes without it."));
            }
            auto confirmed =
                Prompt(T("Apply {{.Count}} changes to zone '{{.Zone}}'?", {{"Count", count}, {"Zone", origin}}));
            if (!confirmed.ok()) return confirmed.error();
            if (!*confirmed) return common::Ok();
        }

        Say(T("Applying {{.Count}} changes to zone '{{.Zone}}' ...", {{"Count", count}, {"Zone", EntityNameColor(origin)}}));
        ServiceChangeSender sender(*Client, instance, zoneID);
        platform::InterruptCatcher interrupt;
        ProgressLine progress(std::cerr, platform::IsTerminal(2));
        ApplyOptions applyOptions;
        applyOptions.in_flight = kInFlight;
        applyOptions.stop = [&interrupt] { return interrupt.Caught(); };
        applyOptions.progress = [&progress](size_t done, size_t total) { progress.Update(done, total); };
        const ApplyOutcome outcome = Apply(plan, sender, applyOptions);
        progress.Clear();

        const bool interrupted = outcome.stopped && !outcome.first_failure;
        if (JSONMode()) {
            const std::string interruption = interrupted ? T("Interrupted.") : std::string();
            if (auto st = FormattedOutput(Document(plan, context, false, outcome, interruption))) return st;
        }
        if (outcome.Complete()) {
            Say(T("Applied {{.Count}} changes to zone '{{.Zone}}'",
                  {{"Count", std::to_string(outcome.applied)}, {"Zone", EntityNameColor(origin)}}));
            Ok();
            return common::Ok();
        }
        const std::string report = EarlyEndText(outcome, origin, interrupted);
        if (interrupted) {
            // The run ends as Ctrl-C ends any other, after saying how far it got.
            UI().Failed(report);
            std::cout.flush();
            std::cerr.flush();
            platform::EndAsInterrupted();
        }
        return common::Error(report);
    }

private:
    // Every record of the zone, page by page, in the form the plan compares.
    common::Result<std::vector<CurrentRecord>> ReadZone(const std::string& instance, const std::string& zoneID) {
        std::vector<CurrentRecord> records;
        auto status = api::ReadZoneRecords(*Client, instance, zoneID, [&records](std::vector<models::RR>& page) {
            for (auto& rr : page) records.push_back({FromService(rr), std::move(rr.ID).value_or("")});
            return common::Ok();
        });
        if (status) return *status;
        return records;
    }

    void ShowPlan(const Plan& plan, const PlanContext& context) {
        for (const auto& line : PlanLines(plan, context.zone.name)) Say(line);
        for (const auto& note : Notes(plan, context)) Say(T("Note: {{.Note}}", {{"Note", note}}));
        Say(CountsLine(plan, context.skipped.size()));
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneImportCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneImport>(deps);
}

const command::CommandInfo kZoneImport{
    .name = "zone-import",
    .summary = "Import the records of a zone file into a zone.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{
                constant::ARGS_ZONE, "--file FILE", "[--dry-run]", "[--delete-missing]", "[--skip-unsupported]",
                constant::UsgForce, constant::USAGE_INSTANCE, "[--output json]"}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneImportCommand,
};

}  // namespace plugin::commands::zonefile
