/*
 * Renders an import plan for people and for --output json. Each change becomes a zone-file line
 * prefixed by -, ~ or +, and the plan gets a one-line summary of counts and a list of notes.
 * Document collects the plan, its context, the notes and the apply outcome into one ordered JSON
 * object. ChangeLine and ChangeJson read a Change's from and to pointers, which must be set as its
 * kind requires. EarlyEndText reports an apply that stopped on a failure or an interruption.
 */
#include "plugin/commands/zonefile/import_report.h"

#include "hostsdk/trace/sanitize.h"
#include "plugin/commands/zonefile/import_check.h"
#include "plugin/commands/zonefile/record_mapping.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;

namespace {

std::string N(size_t n) { return std::to_string(n); }

// A deletion reads only from, a creation only to, and an update both. The pointer a kind does not
// use is never dereferenced, so it may be null.
nlohmann::ordered_json ChangeJson(const Change& change) {
    nlohmann::ordered_json out;
    switch (change.kind) {
        case Change::Kind::kDelete:
            out["action"] = "delete";
            out["record"] = ToJson(change.from->record);
            break;
        case Change::Kind::kUpdate:
            out["action"] = "update";
            out["from"] = ToJson(change.from->record);
            out["to"] = ToJson(*change.to);
            break;
        case Change::Kind::kCreate:
            out["action"] = "create";
            out["record"] = ToJson(*change.to);
            break;
    }
    return out;
}

}  // namespace

// For kCreate the switch breaks and falls through to the final return, so every path out of the
// function yields a line.
std::string ChangeLine(const Change& change, const std::string& origin) {
    switch (change.kind) {
        case Change::Kind::kDelete:
            return "- " + zf::RecordLine(change.from->record, origin);
        case Change::Kind::kUpdate:
            return "~ " + zf::RecordLine(change.from->record, origin) + " -> " + zf::RecordLine(*change.to, origin);
        case Change::Kind::kCreate:
            break;
    }
    return "+ " + zf::RecordLine(*change.to, origin);
}

std::vector<std::string> PlanLines(const Plan& plan, const std::string& origin) {
    std::vector<std::string> lines;
    lines.reserve(plan.Changes());
    // Each Change points into the plan's own vectors and lives only for one call. The lines come
    // out as deletions, updates, then creations, the order the tests expect for applying.
    for (const auto& d : plan.deletes) lines.push_back(ChangeLine({Change::Kind::kDelete, &d, nullptr}, origin));
    for (const auto& u : plan.updates) lines.push_back(ChangeLine({Change::Kind::kUpdate, &u.from, &u.to}, origin));
    for (const auto& c : plan.creates) lines.push_back(ChangeLine({Change::Kind::kCreate, nullptr, &c}, origin));
    return lines;
}

// Kept, ignored and skipped are appended only when they are nonzero. For example, 1 creation and 2
// unchanged with nothing else gives "1 to create, 0 to update, 0 to delete, 2 unchanged". Each
// piece goes through T with named placeholders.
std::string CountsLine(const Plan& plan, size_t skipped) {
    std::string line = T("{{.Create}} to create, {{.Update}} to update, {{.Delete}} to delete, {{.Unchanged}} unchanged",
                         {{"Create", N(plan.creates.size())},
                          {"Update", N(plan.updates.size())},
                          {"Delete", N(plan.deletes.size())},
                          {"Unchanged", N(plan.unchanged)}});
    if (plan.kept > 0) line += T(", {{.Kept}} kept", {{"Kept", N(plan.kept)}});
    if (plan.ignored > 0) line += T(", {{.Ignored}} ignored", {{"Ignored", N(plan.ignored)}});
    if (skipped > 0) line += T(", {{.Skipped}} skipped", {{"Skipped", N(skipped)}});
    return line;
}

std::vector<std::string> Notes(const Plan& plan, const PlanContext& context) {
    // The notes come in a fixed order: the SOA TTL note, one note per mapped TTL, one per repeated
    // line, the saved plan's notes, and then the check's warnings rendered by FindingLine.
    std::vector<std::string> notes;
    if (context.soa_ttl) {
        notes.push_back(T("No TTL is given before the SOA record on line {{.Line}}; {{.Count}} records without one take "
                          "its minimum, {{.TTL}}.",
                          {{"Line", N(context.soa_ttl->line)},
                           {"Count", N(context.soa_ttl->records)},
                           {"TTL", std::to_string(context.soa_ttl->ttl)}}));
    }
    for (const auto& t : context.ttl_changes) {
        notes.push_back(T("TTL {{.From}} is not accepted by the service; {{.To}} is used instead ({{.Count}} records, "
                          "first on line {{.Line}}).",
                          {{"From", std::to_string(t.from)},
                           {"To", std::to_string(t.to)},
                           {"Count", N(t.records)},
                           {"Line", N(t.first_line)}}));
    }
    for (size_t line : plan.duplicates) {
        notes.push_back(T("Line {{.Line}} repeats an earlier record; it is imported once.", {{"Line", N(line)}}));
    }
    for (const auto& n : context.notes) notes.push_back(n);
    for (const auto& w : context.warnings) notes.push_back(FindingLine(w));
    return notes;
}

nlohmann::ordered_json Document(const Plan& plan, const PlanContext& context, bool dry_run,
                                const std::optional<ApplyOutcome>& outcome, const std::string& interruption) {
    // ordered_json keeps the keys in the order they are inserted. The arrays are always present,
    // even when empty, so readers need not test for missing keys.
    nlohmann::ordered_json doc;
    doc["zone"] = {{"id", context.zone.id}, {"name", context.zone.name}};
    doc["dry_run"] = dry_run;
    auto& create = doc["create"] = nlohmann::ordered_json::array();
    for (const auto& c : plan.creates) create.push_back(ToJson(c));
    auto& update = doc["update"] = nlohmann::ordered_json::array();
    for (const auto& u : plan.updates) update.push_back({{"from", ToJson(u.from.record)}, {"to", ToJson(u.to)}});
    auto& del = doc["delete"] = nlohmann::ordered_json::array();
    for (const auto& d : plan.deletes) del.push_back(ToJson(d.record));
    doc["unchanged"] = plan.unchanged;
    doc["kept"] = plan.kept;
    doc["ignored"] = plan.ignored;
    auto& skipped = doc["skipped"] = nlohmann::ordered_json::array();
    for (const auto& s : context.skipped) skipped.push_back({{"line", s.line}, {"type", s.type}});
    auto& notes = doc["notes"] = nlohmann::ordered_json::array();
    for (auto& n : Notes(plan, context)) notes.push_back(std::move(n));
    // applied is 0 without an outcome. failed stays null unless a change failed or an interruption
    // text is given, and a failure takes precedence over an interruption.
    doc["applied"] = outcome ? outcome->applied : 0;
    doc["failed"] = nullptr;
    if (outcome && outcome->first_failure) {
        // In the document, the interruption branch carries a null change, while a failure carries
        // its change rendered by ChangeJson.
        doc["failed"] = {{"change", ChangeJson(outcome->first_failure->change)},
                         // The service's error may echo the token, as after FAILED.
                         {"error", hostsdk::trace::Sanitize(outcome->first_failure->error)}};
    } else if (!interruption.empty()) {
        doc["failed"] = {{"change", nullptr}, {"error", interruption}};
    }
    return doc;
}

std::string EarlyEndText(const ApplyOutcome& outcome, const std::string& origin, bool interrupted) {
    std::string text;
    // outcome.failed counts every failed change, including the first, so when two changes failed
    // the extra line reports 1 more.
    if (outcome.first_failure) {
        text = T("The change '{{.Change}}' failed: {{.Error}}",
                 {{"Change", ChangeLine(outcome.first_failure->change, origin)},
                  {"Error", outcome.first_failure->error}}) +
               "\n";
        if (outcome.failed > 1) {
            text += T("{{.Count}} more changes already in flight failed too.", {{"Count", N(outcome.failed - 1)}}) +
                    "\n";
        }
    } else if (interrupted) {
        text = T("Interrupted.") + "\n";
    }
    // This line ends every early-end report, whether or not a failure or an interruption was named
    // above it. It gives the applied count, the total and the number not attempted.
    text += T("Applied {{.Applied}} of {{.Total}} changes; {{.NotAttempted}} were not attempted. Run the same import "
              "again to finish.",
              {{"Applied", N(outcome.applied)}, {"Total", N(outcome.total)}, {"NotAttempted", N(outcome.NotAttempted())}});
    return text;
}

}  // namespace plugin::commands::zonefile
