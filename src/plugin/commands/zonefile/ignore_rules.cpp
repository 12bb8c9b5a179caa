/*
 * Reads --ignore rules and tests records against them. ParseIgnoreRule splits the text at its last
 * colon into a name pattern and an upper-cased type, and AnyRuleMatches asks whether any parsed
 * rule covers a given owner and type.
 */
#include "plugin/commands/zonefile/ignore_rules.h"

#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "zonefile/zone_file.h"

namespace plugin::commands::zonefile {

common::Result<IgnoreRule> ParseIgnoreRule(std::string_view text) {
    // Names hold no colon, so the last one starts the type.
    const size_t colon = text.rfind(':');
    // With no colon, rfind gives npos and substr keeps the whole text as the name.
    auto name = NamePattern::Parse(text.substr(0, colon));
    if (!name.ok()) {
        return errors::InvalidUsageError(
            T("--ignore '{{.Rule}}': {{.Reason}}", {{"Rule", std::string(text)}, {"Reason", name.error().message}}));
    }
    IgnoreRule rule{std::move(*name), {}};
    if (colon != std::string_view::npos) {
        // Only ASCII a to z are upper-cased, so 'txt' becomes 'TXT'; the error below still shows
        // the type as written.
        for (char c : text.substr(colon + 1)) rule.type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (!::zonefile::IsServiceType(rule.type)) {
            return errors::InvalidUsageError(
                T("--ignore '{{.Rule}}': '{{.Type}}' is not a record type of a zone file (A, AAAA, CNAME, PTR, TXT, "
                  "MX, SRV).",
                  {{"Rule", std::string(text)}, {"Type", std::string(text.substr(colon + 1))}}));
        }
    }
    return rule;
}

bool AnyRuleMatches(const std::vector<IgnoreRule>& rules, std::string_view owner, std::string_view type,
                    std::string_view origin) {
    for (const IgnoreRule& rule : rules) {
        // A rule with an empty type matches every type; its name must match in either case.
        if ((rule.type.empty() || rule.type == type) && rule.name.Matches(owner, origin)) return true;
    }
    return false;
}

}  // namespace plugin::commands::zonefile
