/*
 * Imports a zone file into a zone, or applies a plan saved earlier with --plan-out. Check
 * validates the flag combinations and parses --ignore into rules, which PlanFile uses later. Run
 * gets a Prepared plan either from PlanFile, which compares the zone file with the zone's current
 * records, or from LoadPlan, which refuses a saved plan if the zone has changed since. Run then
 * checks the zone the plan would leave, shows the plan, optionally saves it, refuses mass changes
 * unless dry-running, sets the exit status and hands the plan to ApplyShownPlan. Both paths read
 * every current record through ReadZone, and that count feeds the mass-change check.
 */
#include <filesystem>

#include "hostsdk/terminal/color.h"
#include "platform/files.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/zone_records.h"
#include "plugin/command/exit_status.h"
#include "plugin/commands/zonefile/change_guard.h"
#include "plugin/commands/zonefile/ignore_rules.h"
#include "plugin/commands/zonefile/import_check.h"
#include "plugin/commands/zonefile/import_plan.h"
#include "plugin/commands/zonefile/import_report.h"
#include "plugin/commands/zonefile/plan_conflicts.h"
#include "plugin/commands/zonefile/plan_flow.h"
#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/commands/zonefile/saved_plan.h"
#include "plugin/commands/zonefile/ttl_mapping.h"
#include "plugin/commands/zonefile/zone_file_input.h"
#include "plugin/commands/zonefile/zone_file_commands.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/input_file.h"

namespace plugin::commands::zonefile {
namespace {

namespace zf = ::zonefile;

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
        cmd_.Flags().StringArrayVar(&ignore, "ignore", "", {},
                                    T("Leave the records matching NAME or NAME:TYPE alone: never update, delete or create "
                                      "them. '*' stands for any characters within one label."));
        cmd_.Flags().StringVar(&planFile, "plan", "", "",
                               T("Apply exactly the plan saved in this file by --plan-out, instead of reading a zone file; "
                                 "nothing is applied if the zone has changed since."));
        cmd_.Flags().StringVar(&planOut, "plan-out", "", "",
                               T("Also write the plan to this file, as one JSON document that --plan applies."));
        // Stored as int64, so an out-of-range value still parses and reaches the 0 to 100 check in
        // Check.
        cmd_.Flags().Int64Var(&maxChangePercent, "max-change-percent", "", kDefaultMaxChangePercent,
                              FlagUsage(T("Refuse a plan that updates or deletes more than this share (in per cent) of "
                                          "the records of a zone of 10 records or more."),
                                        0, 100));
        cmd_.Flags().BoolVar(&detailedExitcode, "detailed-exitcode", "", false,
                             T("End with status 2 when there are changes (planned by a dry run, or applied) and 0 when "
                               "the zone already matches; 1 remains any failure."));
        cmd_.Flags().BoolVar(&force, "force", "f", false, T("Apply the changes without prompting for confirmation."));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string file;
    bool dryRun = false;
    bool deleteMissing = false;
    bool skipUnsupported = false;
    std::vector<std::string> ignore;
    std::string planFile;
    std::string planOut;
    int64_t maxChangePercent = kDefaultMaxChangePercent;
    bool detailedExitcode = false;
    bool force = false;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // --plan excludes the flags that shaped the plan. --dry-run, --plan-out,
        // --max-change-percent, --detailed-exitcode and -f stay allowed with it.
        if (cmd_.Flags().Changed("plan")) {
            // The saved plan already holds what these decided.
            for (const char* flag : {"file", "delete-missing", "skip-unsupported", "ignore"}) {
                if (cmd_.Flags().Changed(flag)) {
                    return errors::InvalidUsageError(
                        T("--plan cannot be given with --{{.Flag}}: the saved plan already holds what it decides.",
                          {{"Flag", flag}}));
                }
            }
            // An explicit empty --plan is refused here; without --plan, the zone file is required
            // instead.
            if (planFile.empty()) return errors::InvalidValue(planFile, "plan", T("The file name cannot be empty."));
        } else if (file.empty()) {
            return errors::InputMissing("file");
        }
        if (cmd_.Flags().Changed("plan-out") && planOut.empty()) {
            return errors::InvalidValue(planOut, "plan-out", T("The file name cannot be empty."));
        }
        if (maxChangePercent < 0 || maxChangePercent > 100) {
            return errors::InvalidValue(std::to_string(maxChangePercent), "max-change-percent",
                                        T("It must be a whole number from 0 to 100."));
        }
        // Cleared first, so rules holds exactly this call's parse of --ignore. The first rule that
        // fails to parse ends the check with its error.
        rules.clear();
        for (const std::string& text : ignore) {
            auto rule = ParseIgnoreRule(text);
            if (!rule.ok()) return rule.error();
            rules.push_back(std::move(*rule));
        }
        // The plan written over the file it was made from would lose the file.
        std::error_code ec;
        // Both inputs are compared, whichever is set. The error_code overload treats a file that
        // does not exist, or "-", as not equivalent instead of throwing. So --file zone.db
        // --plan-out ./zone.db is refused, but a new plan file is not.
        for (const std::string* input : {&file, &planFile}) {
            if (!planOut.empty() && !input->empty() && std::filesystem::equivalent(*input, planOut, ec)) {
                return errors::InvalidUsageError(
                    T("--plan-out names the file the plan is read from, '{{.File}}'; give another file.",
                      {{"File", planOut}}));
            }
        }
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string instance = GetServiceInstanceId();

        Prepared prepared;
        // A returned status that holds a value is an error and ends the run.
        if (auto st = planFile.empty() ? PlanFile(instance, zoneID, prepared) : LoadPlan(instance, zoneID, prepared)) {
            return st;
        }
        Plan& plan = prepared.plan;
        PlanContext& context = prepared.context;
        const std::string& origin = context.zone.name;
        const plugin::i18n::Data names{{"Zone", EntityNameColor(origin)}};

        // The zone as the plan leaves it is checked before anything is asked,
        // written or changed; a saved plan's too, since the records it leaves
        // alone may have changed since it was made.
        std::vector<zf::Finding> findings = CheckAfterPlan(plan, origin);
        // One error among the findings refuses the plan; warnings alone let it go on.
        const bool refused = zf::Count(findings).errors > 0;
        if (!refused) {
            // Warnings alone; a saved plan's notes already hold those found when it was made.
            for (auto& f : findings) {
                // Noted drops warnings the saved plan already carries, so each is reported once.
                if (!Noted(f, context.notes)) context.warnings.push_back(std::move(f));
            }
        }

        // The plan is shown before the refusal, so the reader sees what was refused. In JSON mode
        // it is not shown at this point.
        if (!JSONMode()) ShowPlan(*this, plan, context);
        // RefusalText is told whether the plan came from a zone file or from a saved plan.
        if (refused) return common::Error(RefusalText(findings, planFile.empty()));
        // The plan is saved after the check, so a refused plan is never saved. It is saved before
        // the mass-change test, so a dry run can save a plan that would be refused when applied.
        if (!planOut.empty()) {
            std::string error;
            if (!platform::WriteFileAtomic(planOut, command::FormatJSON(SavedPlanDocument(plan, context, dryRun)) + "\n",
                                           platform::UserFileMode(planOut), error)) {
                return common::Fail(error);
            }
        }
        // Only updates and deletes count towards the share; creates do not. The zone's size is the
        // record count read before planning.
        if (auto mass = FindMassChange(plan.updates.size() + plan.deletes.size(), prepared.zone_records,
                                       static_cast<int>(maxChangePercent))) {
            const std::string text = MassChangeText(*mass, origin, static_cast<int>(maxChangePercent));
            // Applying a mass change is refused; a dry run only warns about it and goes on.
            if (!dryRun) return common::Error(text);
            // A warning even in JSON mode: standard error is free for it there.
            UI().Warn(text);
        }
        // Set before applying. Per the flag's text, with --detailed-exitcode a run with changes
        // ends with 2 and a zone that already matches ends with 0.
        deps_.success_status = command::DetailedExitStatus(detailedExitcode, plan.Changes());
        PlanFlow flow;
        flow.dry_run = dryRun;
        flow.force = force;
        flow.up_to_date = T("Zone '{{.Zone}}' is already up to date.", names);
        // With the file on standard input, no confirmation can be read there, so the flow gets
        // this message for when it would have to ask.
        if (file == "-") {
            flow.cannot_ask = T("The zone file came from standard input, so the question cannot be answered "
                                "there; add -f to apply the changes without it.");
        }
        return ApplyShownPlan(*this, *Client, instance, plan, context, flow);
    }

private:
    // A plan ready to show and apply, and the size of the zone it is for.
    struct Prepared {
        Plan plan;
        PlanContext context;
        // Number of records the zone held when read, used for the mass-change share.
        size_t zone_records = 0;
    };

    // The plan from the zone file and the zone's records.
    common::Status PlanFile(const std::string& instance, const std::string& zoneID, Prepared& out) {
        using hostsdk::terminal::EntityNameColor;
        // The file is read before the zone is fetched, so a file that cannot be read costs no
        // request.
        auto text = ReadZoneFileText(file);
        if (!text.ok()) return text.error();
        auto zone = Client->GetZone(instance, zoneID);
        if (!zone.ok()) return zone.error();
        // A zone without a name leaves the origin empty here; the other context fields are filled
        // in below.
        PlanContext context{{zoneID, zone->Name.value_or("")}, {}, {}, {}, {}, {}};
        const std::string& origin = context.zone.name;
        const plugin::i18n::Data names{{"Zone", EntityNameColor(origin)}};

        zf::ReadOptions options;
        options.file_name = file;
        options.origin = origin;
        options.skip_unsupported = skipUnsupported;
        zf::ReadResult read = zf::Read(*text, options);
        // The text is freed once parsed, so a large file is not held in memory while the zone's
        // records are read.
        text->clear();
        text->shrink_to_fit();
        // A read with errors ends the import before the zone's records are fetched.
        if (!read.ok()) return read.Error();
        for (const auto& s : read.skipped) {
            // A skipped line may be outside the zone, unsupported, both or neither. Each of the
            // first two gets its own warning, and a line that is neither gets none here.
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
        // TTL changes are taken before read.records is moved into MakePlan below.
        context.ttl_changes = MapTtls(read.records);

        Say(T("Comparing the file with zone '{{.Zone}}' ...", names));
        auto current = ReadZone(instance, zoneID);
        if (!current.ok()) return current.error();
        out.zone_records = current->size();
        IgnoreRecord ignored;
        // Without --ignore the matcher stays empty. With it, each owner and type is matched
        // against the rules relative to the zone's origin.
        if (!rules.empty()) {
            ignored = [this, &origin](const std::string& owner, const std::string& type) {
                return AnyRuleMatches(rules, owner, type, origin);
            };
        }
        // MakePlan consumes both record lists, with deleteMissing and the matcher deciding which
        // records it may touch.
        out.plan = MakePlan(std::move(*current), std::move(read.records), deleteMissing, ignored);
        out.context = std::move(context);
        return common::Ok();
    }

    // A saved plan, once the zone is checked to be as it was when the plan
    // was made.
    common::Status LoadPlan(const std::string& instance, const std::string& zoneID, Prepared& out) {
        using hostsdk::terminal::EntityNameColor;
        // A saved plan is JSON, so it is bounded by the JSON input limit rather than the zone file
        // limit.
        auto text = utils::ReadInputFile(planFile, utils::kMaxJSONInputBytes);
        if (!text.ok()) return text.error();
        // ReadSavedPlan gets the zone argument as well as the text. From here on, the zone name
        // comes from the plan's own context.
        auto saved = ReadSavedPlan(*text, planFile, zoneID);
        if (!saved.ok()) return saved.error();
        text->clear();
        text->shrink_to_fit();
        // A zone the service cannot return ends the command here.
        auto zone = Client->GetZone(instance, zoneID);
        if (!zone.ok()) return zone.error();
        Say(T("Checking the plan against zone '{{.Zone}}' ...", {{"Zone", EntityNameColor(saved->context.zone.name)}}));
        auto current = ReadZone(instance, zoneID);
        if (!current.ok()) return current.error();
        out.zone_records = current->size();
        // Conflicts between the saved plan and the current records end the command with their
        // list, before anything is shown or applied.
        const auto conflicts = FindPlanConflicts(saved->plan, *current);
        if (!conflicts.empty()) return common::Error(PlanConflictsText(conflicts, saved->context.zone.name));
        // The current records go to the plan, so the check in Run judges the records it leaves
        // alone as they are now.
        KeepRecordsLeftInPlace(saved->plan, std::move(*current));
        out.plan = std::move(saved->plan);
        out.context = std::move(saved->context);
        return common::Ok();
    }

    // Every record of the zone, page by page, in the form the plan compares.
    common::Result<std::vector<CurrentRecord>> ReadZone(const std::string& instance, const std::string& zoneID) {
        std::vector<CurrentRecord> records;
        auto status = api::ReadZoneRecords(*Client, instance, zoneID, [&records](std::vector<models::RR>& page) {
            // Each record is mapped for comparison and keeps its service id, or an empty one when
            // the service gave none. rr is moved from because the page is not used again.
            for (auto& rr : page) records.push_back({FromService(rr), std::move(rr.ID).value_or("")});
            return common::Ok();
        });
        // A failed read returns its status instead of a partial list.
        if (status) return *status;
        return records;
    }

    std::vector<IgnoreRule> rules;  // --ignore, read by Check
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
            // There are two forms: one reads a zone file and one applies a saved plan, matching
            // the flags Check allows together.
            return command::UsagePatterns{std::vector<command::UsageWords>{
                {constant::ARGS_ZONE, "--file FILE", "[--dry-run]", "[--delete-missing]", "[--skip-unsupported]",
                 "[--ignore NAME[:TYPE] ...]", "[--plan-out PLAN_FILE]", "[--max-change-percent PERCENT]",
                 "[--detailed-exitcode]", constant::UsgForce, constant::USAGE_INSTANCE, "[--output json]"},
                {constant::ARGS_ZONE, "--plan PLAN_FILE", "[--dry-run]", "[--max-change-percent PERCENT]",
                 "[--detailed-exitcode]", constant::UsgForce, constant::USAGE_INSTANCE, "[--output json]"}}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneImportCommand,
};

}  // namespace plugin::commands::zonefile
