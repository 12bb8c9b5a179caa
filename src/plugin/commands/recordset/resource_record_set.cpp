/*
 * Implements resource-record-set, which makes the records of one owner name and type exactly the
 * given ones, with service and protocol for SRV. Check turns the flags actually set into a
 * DesiredSet before any request. Run reads the zone's name, qualifies NAME and scans every page
 * for records with the same owner key. It then settles the TTLs, refuses a CNAME that would stand
 * beside other types, and hands a plan of creates, updates and deletes to the zone-file plan flow,
 * which shows, confirms and applies it.
 */
#include <set>

#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/zone_records.h"
#include "plugin/command/exit_status.h"
#include "plugin/commands/recordset/desired_set.h"
#include "plugin/commands/recordset/owner_name.h"
#include "plugin/commands/recordset/record_set_commands.h"
#include "plugin/commands/resourcerecord/record_checks.h"
#include "plugin/commands/zonefile/import_plan.h"
#include "plugin/commands/zonefile/plan_flow.h"
#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "plugin/models/record_types.h"

namespace plugin::commands::recordset {
namespace {

namespace zf = ::zonefile;

// A general pattern first, then one per record type with its data flags, and last the form that
// empties a set.
std::vector<command::UsageWords> SetUsage() {
    const std::string_view zone = constant::ARGS_ZONE;
    return {
        {zone, "NAME", "--type TYPE", "[record data flags]", "[--ttl TTL]", "[--delete]", "[--dry-run]",
         "[--detailed-exitcode]", constant::UsgForce, constant::USAGE_INSTANCE, "[--output json]"},
        {zone, "NAME", "--type A", "--ipv4 IP_ADDRESS", "[--ipv4 IP_ADDRESS ...]", "[--ttl TTL]"},
        {zone, "NAME", "--type AAAA", "--ipv6 IP_ADDRESS", "[--ipv6 IP_ADDRESS ...]", "[--ttl TTL]"},
        {zone, "NAME", "--type CNAME", "--cname CNAME", "[--ttl TTL]"},
        {zone, "NAME", "--type PTR", "--ptrdname PTRDNAME", "[--ttl TTL]"},
        {zone, "NAME", "--type TXT", "--text TEXT", "[--text TEXT ...]", "[--ttl TTL]"},
        {zone, "NAME", "--type MX", "--exchange EXCHANGE", "--preference PREFERENCE",
         "[--exchange EXCHANGE --preference PREFERENCE ...]", "[--ttl TTL]"},
        {zone, "NAME", "--type SRV", "--service SERVICE", "--protocol PROTOCOL", "--priority PRIORITY",
         "--weight WEIGHT", "--port PORT", "--target TARGET", "[--priority ... --target TARGET ...]", "[--ttl TTL]"},
        {zone, "NAME", "--type TYPE", "--delete", "[--service SERVICE --protocol PROTOCOL]"},
    };
}

class RRSet final : public command::BaseCommand {
public:
    explicit RRSet(command::Dependencies& deps) : BaseCommand(deps, kRRSet) {
        cmd_.args = WithZoneID("NAME");
        Prepares(command::kInstanceAndOutput);
        auto& flags = cmd_.Flags();
        flags.StringVar(&type, "type", "", "", T("Resource record type."));
        // Each rdata flag is registered once: as a repeatable array where RepeatableFlag says so,
        // otherwise as a single string. data and single are keyed by flag name.
        for (const auto& f : models::RdataFlags()) {
            if (RepeatableFlag(f.name)) {
                flags.StringArrayVar(&data[f.name], f.name, "", {}, T(f.usage));
            } else {
                flags.StringVar(&single[f.name], f.name, "", "", T(f.usage));
            }
        }
        flags.Int64Var(&ttl, "ttl", "", 0,
                       T("Time to live in seconds of every record of the set; without it the set keeps its TTL, a new "
                         "one gets 900. Valid values: 60, 120, 300, 600, 900, 1800, 3600, 7200, 18000, 43200."));
        flags.BoolVar(&remove, "delete", "", false, T("Delete every record of the set."));
        flags.BoolVar(&dryRun, "dry-run", "", false, T("Show the changes without making them."));
        flags.BoolVar(&detailedExitcode, "detailed-exitcode", "", false,
                      T("End with status 2 when there are changes (planned by a dry run, or applied) and 0 when the "
                        "set is already so; 1 remains any failure."));
        flags.BoolVar(&force, "force", "f", false, T("Apply the changes without prompting for confirmation."));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string type;
    std::map<std::string, std::vector<std::string>> data;
    std::map<std::string, std::string> single;
    // Stays 0 until --ttl is given. Check passes it on only when the flag changed, so an explicit
    // "--ttl 0" reaches DesiredRecords and is refused there.
    int64_t ttl = 0;
    bool remove = false;
    bool dryRun = false;
    bool detailedExitcode = false;
    bool force = false;

protected:
    // Every rule of the flags holds before any request.
    common::Status Check(const std::vector<std::string>&) override {
        // The type is checked first: without it no other flag rule can be judged.
        if (type.empty()) return errors::InputMissing("type");
        SetFlags flags;
        flags.type = type;
        flags.remove = remove;
        // Without --ttl, flags.ttl stays unset, so the set's current TTL can be kept later.
        if (cmd_.Flags().Changed("ttl")) flags.ttl = ttl;
        for (const auto& [name, values] : data) {
            // Only flags actually given reach DesiredRecords, so an untouched flag's default is
            // never taken for data.
            if (cmd_.Flags().Changed(name)) flags.data[name] = values;
        }
        for (const auto& [name, value] : single) {
            // A single-valued flag is passed as a one-element list, in the same shape as the
            // repeatable ones.
            if (cmd_.Flags().Changed(name)) flags.data[name] = {value};
        }
        // DesiredRecords refuses the flag combinations the tests show: no data and no --delete, a
        // flag that does not apply to the type, and --delete with data or --ttl.
        auto set = DesiredRecords(flags);
        if (!set.ok()) return set.error();
        set_ = std::move(*set);
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string instance = GetServiceInstanceId();
        // The zone is read first because NAME can only be qualified against its name.
        auto zone = Client->GetZone(instance, zoneID);
        if (!zone.ok()) return zone.error();
        zonefile::PlanContext context;
        context.zone = {zoneID, models::Text(zone->Name)};
        const std::string& origin = context.zone.name;
        // A name outside the zone fails here, after the zone read and before any page.
        auto owner = QualifiedName(args[1], origin);
        if (!owner.ok()) return owner.error();

        zf::Record ownerRecord;
        ownerRecord.name = *owner;
        ownerRecord.type = set_.type;
        ownerRecord.service = set_.service;
        ownerRecord.protocol = set_.protocol;
        // key is compared with normalized page records, so the typed owner is normalized too;
        // setName, left as typed, is what the messages show.
        const std::string key = OwnerKey(zf::Normalized(ownerRecord));
        const std::string setName = OwnerKey(ownerRecord);
        const plugin::i18n::Data names{
            {"Type", set_.type}, {"Name", EntityNameColor(setName)}, {"Zone", EntityNameColor(origin)}};
        Say(T("Comparing the {{.Type}} records of '{{.Name}}' with zone '{{.Zone}}' ...", names));

        // Only the records at the set's name are kept: the set's own, and the
        // types of the others, which a CNAME cannot stand beside.
        std::vector<zonefile::CurrentRecord> current;
        std::vector<zf::Record> currentRecords;
        std::set<std::string> otherTypes;
        auto status = api::ReadZoneRecords(*Client, instance, zoneID, [&](std::vector<models::RR>& page) {
            for (const auto& rr : page) {
                zf::Record record = zf::Normalized(zonefile::FromService(rr));
                // Records at other owners are skipped entirely.
                if (OwnerKey(record) != key) continue;
                // Other types at the same owner are kept only by type name, for the CNAME check.
                if (record.type != set_.type) {
                    otherTypes.insert(record.type);
                    continue;
                }
                // Copied into currentRecords before record is moved into current, so this order
                // must stay.
                currentRecords.push_back(record);
                current.push_back({std::move(record), models::Text(rr.ID)});
            }
            return common::Ok();
        });
        if (status) return status;

        // A copy, so set_ stays as Check left it.
        std::vector<zf::Record> desired = set_.records;
        // As the --ttl help states, a set given without --ttl keeps its TTL, and a new one gets
        // 900.
        SettleTtl(desired, currentRecords);
        // Names are set to the qualified owner only after the TTLs are settled.
        for (auto& r : desired) r.name = *owner;
        // With --delete, desired is empty, so emptying a set never clashes.
        if (auto clash = CnameClash(set_.type, !desired.empty(), otherTypes)) {
            return common::Error(T("'{{.Name}}' holds {{.Other}} records; a CNAME record cannot stand beside other "
                                   "records, so the service would refuse this set.",
                                   {{"Name", setName}, {"Other", *clash}}));
        }

        const zonefile::Plan plan = zonefile::MakePlan(std::move(current), std::move(desired), true);
        // Set before showing and applying: with --detailed-exitcode, success ends with 2 when the
        // plan has changes and 0 when it has none.
        deps_.success_status = command::DetailedExitStatus(detailedExitcode, plan.Changes());
        zonefile::PlanFlow flow;
        flow.dry_run = dryRun;
        flow.force = force;
        // Printed instead of a plan when nothing changes.
        flow.up_to_date = T("The {{.Type}} records of '{{.Name}}' are already up to date.", names);
        return zonefile::ShowAndApply(*this, *Client, instance, plan, context, flow);
    }

private:
    // Filled by Check from the flags and read by Run.
    DesiredSet set_;
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRSetCommand(command::Dependencies& deps) {
    return std::make_unique<RRSet>(deps);
}

const command::CommandInfo kRRSet{
    .name = "resource-record-set",
    .summary = "Make the resource records of one name and type exactly the given ones.",
    .usage = [] { return command::UsagePatterns{SetUsage()}; },
    .arguments =
        [] {
            return command::ArgsUsageTexts{std::vector<std::string>{
                constant::ARGS_USAGE_ZONE(),
                T("NAME is the name of the records, relative to the zone or fully qualified.")}};
        },
    .make = NewRRSetCommand,
};

}  // namespace plugin::commands::recordset
