/*
 * Exports one zone as a zone file, as JSON, or both. Check refuses an explicit empty --file, or a
 * path that cannot be replaced, before any request is made. Run then fetches the zone for its name
 * and id, reads every record page through api::ReadZoneRecords, and feeds each record to a
 * zonefile Writer, a JSON array, or both. Nothing is written until every page has arrived, so a
 * failed request leaves standard output without zone text and leaves an existing file as it was.
 * Without --file, progress text goes through UI().Info, so standard output holds only the zone
 * file or the JSON document.
 */
#include <ostream>

#include "hostsdk/terminal/color.h"
#include "platform/files.h"
#include "plugin/api/zone_records.h"
#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/commands/zonefile/zone_file_commands.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {
namespace {

class ZoneExport final : public command::BaseCommand {
public:
    explicit ZoneExport(command::Dependencies& deps) : BaseCommand(deps, kZoneExport) {
        cmd_.args = ZoneID();
        Prepares(command::kInstanceAndOutput);
        AddFlagInstance();
        // Only the file name is stored here. An empty value means standard output, and Check tells
        // an explicit empty value apart from an absent flag.
        cmd_.Flags().StringVar(&file, "file", "", "",
                               T("The file to write the zone file to, replaced only once the whole zone is read. "
                                 "Standard output if not set."));
        AddFlagOutput();
    }

    std::string file;

protected:
    common::Status Check(const std::vector<std::string>&) override {
        // Changed separates --file "" from no --file at all. Both leave file empty, but only the
        // explicit one is refused as an invalid value.
        if (cmd_.Flags().Changed("file") && file.empty()) {
            return errors::InvalidValue(file, "file", T("The file name cannot be empty."));
        }
        // A path the write would refuse (a device, a FIFO, a link to one) is
        // refused before the zone is read rather than after.
        std::string error;
        if (!file.empty() && !platform::CanReplaceFile(file, error)) return common::Fail(error);
        return common::Ok();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        const std::string& zoneID = args[0];
        const bool toFile = !file.empty();
        // Without a file, standard output holds the zone file alone.
        const std::string exporting =
            T("Exporting zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
              {{"ZoneID", EntityNameColor(zoneID)}, {"InstanceName", EntityNameColor(Instance)}});
        // With a file, progress goes to standard output through Say. Without one it goes through
        // UI().Info, which the tests see on standard error. In JSON mode without a file it is left
        // out, so the JSON is the only output.
        if (toFile) {
            Say(exporting);
        } else if (!JSONMode()) {
            UI().Info(exporting);
        }

        const std::string instance = GetServiceInstanceId();
        auto zone = Client->GetZone(instance, zoneID);
        if (!zone.ok()) return zone.error();
        // The id from the argument is used when the service's answer carries none.
        const std::string id = zone->ID ? *zone->ID : zoneID;
        const std::string name = models::Text(zone->Name);
        // Without its name the file would say "$ORIGIN ." and every owner would be wrong.
        if (name.empty()) return errors::ZoneWithoutName(id);

        // The writer is fed unless JSON goes to standard output. For example, --output json with
        // --file builds both the file text and the JSON array, while --output json alone builds
        // only the array.
        const bool zoneFile = toFile || !JSONMode();
        ::zonefile::Writer writer({name, id});
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        auto status = api::ReadZoneRecords(*Client, instance, zoneID, [&](std::vector<models::RR>& page) {
            for (const models::RR& record : page) {
                if (zoneFile) writer.Add(FromService(record));
                if (JSONMode()) records.push_back(record.ToJson());
            }
            return common::Ok();
        });
        // A failing page returns here before Finish, so no partial zone reaches the file or
        // standard output.
        if (status) return status;

        ::zonefile::Written written = writer.Finish();
        if (toFile) {
            std::string error;
            // The file is replaced only with the complete text. UserFileMode(file) keeps an
            // existing file's permission bits, so an existing 0600 file stays 0600.
            if (!platform::WriteFileAtomic(file, written.text, platform::UserFileMode(file), error)) {
                return common::Fail(error);
            }
        }
        if (JSONMode()) {
            nlohmann::ordered_json document;
            document["zone"] = {{"id", id}, {"name", name}};
            document["resource_records"] = std::move(records);
            return FormattedOutput(document);
        }
        if (!toFile) {
            std::ostream& out = UI().Writer();
            out << written.text;
            out.flush();
            // The stream is checked after the flush, so a failed write to standard output ends in
            // an error rather than a silent success.
            if (!out) return common::Fail(T("The zone file could not be written to standard output."));
            if (written.comments > 0) Warn(CommentsNote(written.comments));
            return common::Ok();
        }
        // written.records leaves out records written as comments. A zone with one A and one CAA
        // record reports 1 exported and 1 written as comments.
        Say(T("Exported {{.Count}} records of zone '{{.Zone}}' to {{.File}}",
              {{"Count", std::to_string(written.records)},
               {"Zone", EntityNameColor(name)},
               {"File", EntityNameColor(file)}}));
        if (written.comments > 0) Say(CommentsNote(written.comments));
        Ok();
        return common::Ok();
    }

private:
    static std::string CommentsNote(size_t comments) {
        return T("{{.Count}} records cannot be expressed in a zone file and were written as comments.",
                 {{"Count", std::to_string(comments)}});
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneExportCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneExport>(deps);
}

const command::CommandInfo kZoneExport{
    .name = "zone-export",
    .summary = "Export a zone and all its resource records as a zone file.",
    .usage =
        [] {
            return command::UsagePatterns{command::UsageWords{constant::ARGS_ZONE, constant::USAGE_INSTANCE,
                                                                   "[--file FILE]", "[--output json]"}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneExportCommand,
};

}  // namespace plugin::commands::zonefile
