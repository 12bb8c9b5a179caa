/*
 * Turns option text into typed values for the load-balancing commands, each failure a usage error
 * naming the flag, and splits list options on a separator.
 */
#include "plugin/commands/glb/checks/lb_checks.h"

#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/utils/utils.h"

namespace plugin::commands::glb::checks {

common::Result<int64_t> ParseNumber(const std::string& text, const std::string& flag) {
    auto parsed = utils::ParseInt(text);
    // Passes no list of valid values, unlike ParseSwitch, so the message ends after naming the
    // flag.
    if (!parsed.ok()) return errors::InvalidValue(text, flag, "");
    return *parsed;
}

common::Result<bool> ParseSwitch(const std::string& text, const std::string& flag) {
    // Case-sensitive: "ON" or "on1" fail.
    if (text == "on") return true;
    if (text == "off") return false;
    return errors::Invalidvalue(text, flag, utils::StringSliceToInterfaceSlice(constant::SWITCH_OPTIONS_CHOICES()));
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Each separator ends one piece; Split("a,,b", ',') gives "a", "", "b", and a trailing
    // separator gives a trailing empty piece.
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    // The piece after the last separator, or the whole text when there is none.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace plugin::commands::glb::checks
