/*
 * Builds the zone as a plan would leave it, runs the zone check on it, and words the findings.
 * FindingLine formats one finding, Noted matches a finding against a saved plan's notes, and
 * RefusalText lists the errors that stop an import. After CheckAfterPlan, the plan's
 * unchanged_records and kept_records are empty.
 */
#include "plugin/commands/zonefile/import_check.h"

#include <algorithm>
#include <iterator>

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace zf = ::zonefile;

std::vector<zf::Finding> CheckAfterPlan(Plan& plan, const std::string& origin) {
    // The records are moved, not copied, into one list for the check; the
    // changes go back into the plan after it.
    std::vector<zf::Record> after = std::move(plan.unchanged_records);
    plan.unchanged_records.clear();
    // Creations and then updates are appended from here in plan order, so the walk after the check
    // can move each back to its own slot.
    const size_t creates_at = after.size();
    after.reserve(after.size() + plan.creates.size() + plan.updates.size() + plan.kept_records.size());
    std::move(plan.creates.begin(), plan.creates.end(), std::back_inserter(after));
    for (auto& u : plan.updates) after.push_back(std::move(u.to));
    // The kept records go last, past the changes, so the walk back never reaches them; they end
    // with this list.
    std::move(plan.kept_records.begin(), plan.kept_records.end(), std::back_inserter(after));
    plan.kept_records.clear();

    zf::CheckOptions options;
    options.origin = origin;
    std::vector<zf::Finding> findings = zf::Check(after, options);

    auto back = after.begin() + static_cast<std::ptrdiff_t>(creates_at);
    for (auto& c : plan.creates) c = std::move(*back++);
    for (auto& u : plan.updates) u.to = std::move(*back++);
    return findings;
}

std::string FindingLine(const zf::Finding& finding) {
    const std::string text = finding.name + " " + finding.type + ": " + finding.message + " (" + finding.rule + ")";
    if (finding.line == 0) return text;
    return T("Line {{.Line}}: {{.Finding}}", {{"Line", std::to_string(finding.line)}, {"Finding", text}});
}

bool Noted(const zf::Finding& finding, const std::vector<std::string>& notes) {
    // The finding's own words, without the line; a note holds them whole in any language.
    zf::Finding lineless = finding;
    lineless.line = 0;
    const std::string text = FindingLine(lineless);
    return std::any_of(notes.begin(), notes.end(),
                       [&text](const std::string& note) { return note.find(text) != std::string::npos; });
}

std::string RefusalText(const std::vector<zf::Finding>& findings, bool kept_hint) {
    std::string text = T("The zone would not be valid after the import:");
    bool kept = false;
    for (const auto& f : findings) {
        if (f.severity != zf::Severity::kError) continue;
        text += "\n" + FindingLine(f);
        // A finding with no file line involves a record the zone holds, which earns the
        // --delete-missing hint when kept_hint allows it.
        kept = kept || f.line == 0;
    }
    if (kept && kept_hint) text += "\n" + T("Records the zone keeps take part; add --delete-missing to replace them.");
    return text;
}

}  // namespace plugin::commands::zonefile
