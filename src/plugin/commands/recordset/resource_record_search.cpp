/*
 * Implements resource-record-search. Check validates and normalizes the flags into a RecordFilter
 * before any request. Run reads the zone's name only when --name is given, qualifies that name and
 * parses it as a pattern. It then streams every page of the zone's records through Matches and
 * keeps only the matches. The matches are printed as a table or, in JSON mode, as an array; with
 * no match and outside JSON mode, a sentence is printed instead.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/api/pelnar_client.h"
#include "plugin/api/zone_records.h"
#include "plugin/commands/recordset/owner_name.h"
#include "plugin/commands/recordset/record_match.h"
#include "plugin/commands/recordset/record_set_commands.h"
#include "plugin/commands/recordset/type_argument.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::recordset {
namespace {

// Flags are bound to the public fields. Check fills filter_ from them, and Run completes it with
// the origin and the name pattern, so Check must run before Run.
class RRSearch final : public command::BaseCommand {
public:
    explicit RRSearch(command::Dependencies& deps) : BaseCommand(deps, kRRSearch) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        cmd_.Flags().StringVar(&name, "name", "", "",
                               T("Records of this name, relative to the zone or fully qualified; '*' stands for any "
                                 "characters within one label."));
        cmd_.Flags().StringVar(&type, "type", "", "", T("Records of this type."));
        cmd_.Flags().StringVar(&data, "data", "", "",
                               T("Records whose content, as the table shows it, holds this text (any case)."));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string name;
    std::string type;
    std::string data;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // Changed tells an explicit '--name ""' from an absent flag, since both leave name empty.
        if (cmd_.Flags().Changed("name") && name.empty()) {
            return errors::InvalidUsageError(T("The record name cannot be empty."));
        }
        if (name.empty() && type.empty() && data.empty()) {
            return errors::InvalidUsageError(T("Give at least one of --name, --type and --data."));
        }
        if (!type.empty()) {
            // Upper-cases the type and refuses unknown ones: "a" becomes "A", and "NS" is a usage
            // error.
            auto canonical = TypeArgument(type);
            if (!canonical.ok()) return canonical.error();
            filter_.type = *canonical;
        }
        // Stored in lower case because ContainsIgnoringCase folds only the record side.
        filter_.data = LowerAscii(data);
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const std::string instance = GetServiceInstanceId();
        Say(T("Searching resource records in zone '{{.Zone}}' for service instance '{{.Instance}}' ...",
              {{"Zone", EntityNameColor(zoneID)}, {"Instance", EntityNameColor(Instance)}}));
        if (!name.empty()) {
            // A relative name needs the zone's name.
            auto zone = Client->GetZone(instance, zoneID);
            if (!zone.ok()) return zone.error();
            // Qualified as resource-record-create qualifies names (a name
            // ending in the zone's is fully qualified), then matched as such.
            filter_.origin = models::Text(zone->Name);
            // QualifiedName lower-cases and qualifies, so "VM-*" under example.com becomes
            // "vm-*.example.com", and a name outside the zone is a usage error.
            auto qualified = QualifiedName(name, filter_.origin);
            if (!qualified.ok()) return qualified.error();
            // QualifiedName drops the trailing dot; adding it back lets the pattern be read as
            // fully qualified, matching the comment above.
            auto pattern = zonefile::NamePattern::Parse(*qualified + ".");
            // A pattern that fails to parse becomes a usage error with the parser's message.
            if (!pattern.ok()) return errors::InvalidUsageError(pattern.error().message);
            filter_.name = std::move(*pattern);
        }

        // Only the matches are kept, as they will be printed: a large zone
        // passes through a few pages at a time.
        models::FoundRRs found(JSONMode());
        // Each page passes through the callback; a failing found.Add ends the read, and its status
        // is returned here.
        auto status = api::ReadZoneRecords(*Client, instance, zoneID, [&](std::vector<models::RR>& page) {
            for (const auto& record : page) {
                // content_ is reused from record to record, so formatting does not allocate per
                // record.
                if (!Matches(filter_, record, content_)) continue;
                if (auto st = found.Add(record)) return st;
            }
            return common::Ok();
        });
        if (status) return status;
        Ok();
        // In JSON mode an empty result still goes to Show, which prints "[]".
        if (found.Count() == 0 && !JSONMode()) {
            Say(T("No resource record matched."));
            return common::Ok();
        }
        return Show(found);
    }

private:
    RecordFilter filter_;
    std::string content_;  // each record's content text in turn, while matching
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewRRSearchCommand(command::Dependencies& deps) {
    return std::make_unique<RRSearch>(deps);
}

const command::CommandInfo kRRSearch{
    .name = "resource-record-search",
    .summary = "Find the resource records of a zone by name, type or content, across every page.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, "[--name NAME]", "[--type TYPE]",
                                                              "[--data TEXT]", constant::USAGE_INSTANCE,
                                                              "[--output json]"}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewRRSearchCommand,
};

}  // namespace plugin::commands::recordset
