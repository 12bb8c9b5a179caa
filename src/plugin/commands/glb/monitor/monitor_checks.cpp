/*
 * Checks and parses the monitor options used by the create and update commands. Type and expected
 * codes must exactly match an entry in a fixed choice list. Header entries are parsed from
 * 'Name=value' form. EditHeaders applies update entries to a monitor's current headers.
 */
#include "plugin/commands/glb/monitor/monitor_checks.h"

#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/utils/utils.h"

namespace plugin::commands::glb::monitor {

using checks::Split;

common::Status CheckType(const std::string& type) {
    if (utils::ContainsInStringSlices(constant::MONITOR_TYPE_CHOICES(), type)) return common::Ok();
    return errors::Invalidvalue(type, "type", utils::StringSliceToInterfaceSlice(constant::MONITOR_TYPE_CHOICES()));
}

common::Status CheckExpectedCodes(const std::string& codes) {
    if (utils::ContainsInStringSlices(constant::MONITOR_EXPECTED_CODEs_CHOICES(), codes)) return common::Ok();
    return errors::InvalidExpectedcodesError();
}

// Splits each entry at its first '=', so 'X=a=b' gives the name X and the value 'a=b'. An entry
// with no '=' fails the whole list, with the example as the message. With splitValues the value is
// cut at commas into several values; without it the value is kept whole.
common::Result<std::vector<models::HealthcheckHeader>> ParseHeaders(const std::vector<std::string>& entries,
                                                                    bool splitValues, const std::string& example) {
    std::vector<models::HealthcheckHeader> headers;
    for (const auto& entry : entries) {
        auto eq = entry.find('=');
        if (eq == std::string::npos) return errors::InvalidUsageError(example);
        std::string value = entry.substr(eq + 1);
        headers.push_back({entry.substr(0, eq), splitValues ? Split(value, ',') : std::vector<std::string>{value}});
    }
    return headers;
}

common::Result<std::vector<models::HealthcheckHeader>> EditHeaders(std::vector<models::HealthcheckHeader> current,
                                                                   const std::vector<std::string>& entries,
                                                                   const std::string& usage) {
    auto parsed = ParseHeaders(entries, false, usage);
    if (!parsed.ok()) return parsed.error();
    bool replaced = false;
    for (auto& header : *parsed) {
        // A value of exactly "none" removes the first current header with that name. A name that
        // is not present is ignored.
        if (header.Value.size() == 1 && header.Value[0] == "none") {
            for (size_t i = 0; i < current.size(); ++i) {
                if (current[i].Name != header.Name) continue;
                // The last header is moved into the gap, so removal does not keep the order of the
                // headers.
                current[i] = std::move(current.back());
                current.pop_back();
                break;
            }
            continue;
        }
        // The first entry that is not a removal drops all current headers, so set entries replace
        // the list. For example, current [Host=a, X=b] with 'Y=c' gives [Y=c], and with 'X=none'
        // gives [Host=a].
        if (!replaced) current.clear();
        replaced = true;
        current.push_back(std::move(header));
    }
    return current;
}

}  // namespace plugin::commands::glb::monitor
