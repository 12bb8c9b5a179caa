/*
 * Defines zone-check, which checks either a zone file, offline, or a zone read from the service,
 * and answers with findings and a status. Check validates the flags for the chosen form. Run then
 * calls CheckFile or CheckService, counts errors and warnings, and prints a table or a JSON
 * document. The run fails on errors or, with --strict, on warnings. Both forms give zf::Check
 * NearestAcceptedTtl, so TTLs are judged as the import would map them.
 */
#include "hostsdk/terminal/color.h"
#include "plugin/commands/zonefile/ttl_mapping.h"
#include "plugin/commands/zonefile/zone_file_commands.h"
#include "plugin/commands/zonefile/zone_file_input.h"
#include "plugin/api/zone_records.h"
#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/constant/args.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "zonefile/zone_check.h"

namespace plugin::commands::zonefile {
namespace {

namespace zf = ::zonefile;

// Matches --file in either spelling, "--file x" or "--file=x"; rfind at position 0 is a prefix
// test.
bool NamesAFile(const std::vector<std::string>& args) {
    for (const auto& a : args) {
        if (a == "--file" || a.rfind("--file=", 0) == 0) return true;
    }
    return false;
}

// A zone file the reader cannot read gives its errors as findings of their
// own rule, so the check's answer keeps one form; the zone is not checked
// further, as a part of it would give findings that are not there.
std::vector<zf::Finding> ReaderFindings(const zf::ReadResult& read) {
    std::vector<zf::Finding> out;
    for (const auto& d : read.errors) {
        zf::Finding f;
        f.rule = "zone-file-syntax";
        f.line = d.line;
        f.message = d.line == 0 ? d.message : "column " + std::to_string(d.column) + ": " + d.message;
        out.push_back(std::move(f));
    }
    return out;
}

class ZoneCheck final : public command::BaseCommand {
public:
    explicit ZoneCheck(command::Dependencies& deps) : BaseCommand(deps, kZoneCheck) {
        // With --file, any positional argument is refused; without it, a zone id is required. The
        // test shows that "z1" given beside --file gives "Unknown argument: z1".
        cmd_.args = [this](cli::Command& c, const std::vector<std::string>& args) {
            return file.empty() ? ZoneID()(c, args) : None()(c, args);
        };
        cmd_.Flags().StringVar(&file, "file", "", "",
                               T("The zone file to check, offline; '-' reads it from standard input."));
        cmd_.Flags().StringVar(&origin, "origin", "", "", T("The zone the file holds, such as example.com."));
        cmd_.Flags().BoolVar(&strict, "strict", "", false, T("Fail on warnings as well as on errors."));
        AddFlagInstance();
        AddFlagOutput();
    }

    std::string file;
    std::string origin;
    bool strict = false;

protected:
    // The file form prepares no instance: it needs no login and sends nothing.
    common::Status Check(const std::vector<std::string>&) override {
        if (file.empty()) {
            // --origin is refused without --file, and so is checked before any setup.
            if (cmd_.Flags().Changed("origin")) {
                return errors::InvalidUsageError(T("--origin goes with --file: a zone of the service has its name."));
            }
            if (auto status = Setup()) return status;
            if (auto status = SetCrn()) return status;
            return ValidateOptionOutput();
        }
        // --instance is refused with --file. Setup still runs, but SetCrn is never called.
        if (!Instance.empty()) {
            return errors::InvalidUsageError(T("--file checks a zone file alone: give no --instance with it."));
        }
        if (origin.empty()) return errors::InputMissing("origin");
        if (auto status = Setup()) return status;
        return ValidateOptionOutput();
    }

    common::Status Run(const std::vector<std::string>& args) override {
        using hostsdk::terminal::EntityNameColor;
        std::vector<zf::Finding> findings;
        // zone starts as --origin; CheckService replaces it with the zone's name from the service,
        // for use in the summary.
        std::string zone = origin;
        if (file.empty()) {
            const std::string& zoneID = args[0];
            Say(T("Checking zone '{{.ZoneID}}' for service instance '{{.InstanceName}}' ...",
                  {{"ZoneID", EntityNameColor(zoneID)}, {"InstanceName", EntityNameColor(Instance)}}));
            auto checked = CheckService(zoneID, zone);
            if (!checked.ok()) return checked.error();
            findings = std::move(*checked);
        } else {
            Say(T("Checking zone file {{.File}} for zone '{{.Zone}}' ...",
                  {{"File", EntityNameColor(file)}, {"Zone", EntityNameColor(origin)}}));
            auto checked = CheckFile();
            if (!checked.ok()) return checked.error();
            findings = std::move(*checked);
        }

        const zf::FindingCounts counts = zf::Count(findings);
        // For example, 0 errors and 2 warnings fail only with --strict.
        const bool failed = counts.errors > 0 || (strict && counts.warnings > 0);
        if (JSONMode()) {
            // In JSON mode the document is printed even when the run then fails, so the findings
            // reach the output together with the failing status.
            if (auto status = FormattedOutput(Document(findings, counts))) return status;
        } else if (!findings.empty()) {
            Show(findings);
        }
        const std::string summary = T("Zone '{{.Zone}}': {{.Errors}} errors, {{.Warnings}} warnings.",
                                      {{"Zone", zone},
                                       {"Errors", std::to_string(counts.errors)},
                                       {"Warnings", std::to_string(counts.warnings)}});
        // On failure the summary becomes the error instead of being said, and Ok() is not called.
        if (failed) return common::Error(summary);
        Say(summary);
        Ok();
        return common::Ok();
    }

private:
    common::Result<std::vector<zf::Finding>> CheckFile() {
        auto text = ReadZoneFileText(file);
        if (!text.ok()) return text.error();
        zf::ReadOptions options;
        options.file_name = file;
        options.origin = origin;
        // Unsupported types are the import's to skip; names outside the zone the check's to report.
        options.skip_unsupported = true;
        options.keep_outside_zone = true;
        zf::ReadResult read = zf::Read(*text, options);
        // The text is released before the check; clear alone would keep its capacity.
        text->clear();
        text->shrink_to_fit();
        // A file with reader errors is reported only through ReaderFindings and is not checked
        // further.
        if (!read.ok()) return ReaderFindings(read);
        zf::CheckOptions check;
        check.origin = origin;
        // service_ttl lets the check report TTLs the service would not take, and what they would
        // become.
        check.service_ttl = NearestAcceptedTtl;
        std::vector<zf::Finding> findings = zf::Check(read.records, check);
        // The skipped lines join the findings in file order.
        for (const auto& s : read.skipped) {
            // Only lines skipped for an unsupported type become warnings; other skipped lines are
            // not reported.
            if (!s.unsupported) continue;
            zf::Finding f;
            f.severity = zf::Severity::kWarning;
            f.rule = "unsupported-type";
            f.type = s.type;
            f.line = s.line;
            f.message = "the service holds no records of this type; zone-import skips it only with --skip-unsupported";
            findings.push_back(std::move(f));
        }
        // stable_sort keeps the findings of one line in their order, check findings before skipped
        // lines.
        std::stable_sort(findings.begin(), findings.end(),
                         [](const zf::Finding& a, const zf::Finding& b) { return a.line < b.line; });
        return findings;
    }

    // The zone as the service holds it, read as zone-export reads it.
    common::Result<std::vector<zf::Finding>> CheckService(const std::string& zoneID, std::string& zone) {
        const std::string instance = GetServiceInstanceId();
        auto got = Client->GetZone(instance, zoneID);
        if (!got.ok()) return got.error();
        zone = models::Text(got->Name);
        std::vector<zf::Record> records;
        // Every page of records is converted with FromService and collected first, so that one
        // check runs over the whole zone. Findings from the service carry no line.
        auto status = api::ReadZoneRecords(*Client, instance, zoneID, [&](std::vector<models::RR>& page) {
            for (const models::RR& record : page) records.push_back(FromService(record));
            return common::Ok();
        });
        // A set status means a failure.
        if (status) return *status;
        zf::CheckOptions check;
        check.origin = zone;
        check.service_ttl = NearestAcceptedTtl;
        return zf::Check(records, check);
    }

    void Show(const std::vector<zf::Finding>& findings) {
        auto table = UI().NewTable({T("Severity"), T("Rule"), T("Name"), T("Type"), T("Line"), T("Message")});
        for (const auto& f : findings) {
            table->Add({f.severity == zf::Severity::kError ? T("error") : T("warning"), f.rule, f.name, f.type,
                        f.line == 0 ? std::string() : std::to_string(f.line), f.message});
        }
        table->Print();
    }

    static nlohmann::ordered_json Document(const std::vector<zf::Finding>& findings, const zf::FindingCounts& counts) {
        nlohmann::ordered_json doc;
        auto& list = doc["findings"] = nlohmann::ordered_json::array();
        for (const auto& f : findings) {
            list.push_back({{"severity", zf::SeverityText(f.severity)},
                            {"rule", f.rule},
                            {"name", f.name},
                            {"type", f.type},
                            {"line", f.line == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(f.line)},
                            {"message", f.message}});
        }
        doc["errors"] = counts.errors;
        doc["warnings"] = counts.warnings;
        return doc;
    }
};

}  // namespace

std::unique_ptr<command::BaseCommand> NewZoneCheckCommand(command::Dependencies& deps) {
    return std::make_unique<ZoneCheck>(deps);
}

const command::CommandInfo kZoneCheck{
    .name = "zone-check",
    .summary = "Check a zone file, or a zone of the service, for what would break the zone.",
    .usage =
        [] {
            return command::UsagePatterns{std::vector<command::UsageWords>{
                {"--file FILE", "--origin NAME", "[--strict]", "[--output json]"},
                {constant::ARGS_ZONE, "[--strict]", constant::USAGE_INSTANCE, "[--output json]"}}};
        },
    .arguments = [] { return command::ArgsUsageTexts{constant::ARGS_USAGE_ZONE()}; },
    .make = NewZoneCheckCommand,
    .offline = NamesAFile,
};

}  // namespace plugin::commands::zonefile
