/*
 * Turns a record name given on the command line into a lower-case, fully qualified name inside a
 * zone, without the trailing dot.
 */
#include "plugin/commands/recordset/owner_name.h"

#include "plugin/commands/recordset/type_argument.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::recordset {

namespace {

// True only when zone is a proper suffix with a dot before it: "a.example.com" ends with
// "example.com", but "aexample.com" does not.
bool EndsWithLabels(const std::string& name, const std::string& zone) {
    return name.size() > zone.size() && name.compare(name.size() - zone.size(), zone.size(), zone) == 0 &&
           name[name.size() - zone.size() - 1] == '.';
}

}  // namespace

common::Result<std::string> QualifiedName(std::string_view name, std::string_view zone_name) {
    if (name.empty()) return errors::InvalidUsageError(T("The record name cannot be empty."));
    std::string text = LowerAscii(std::string(name));
    std::string zone = LowerAscii(std::string(zone_name));
    if (!zone.empty() && zone.back() == '.') zone.pop_back();
    const bool absolute = text.back() == '.';
    if (absolute) text.pop_back();
    if (text == "@" || text == zone) return zone;
    if (EndsWithLabels(text, zone)) return text;
    if (absolute || text.empty()) {
        return errors::InvalidUsageError(T("The name '{{.Name}}' is outside zone '{{.Zone}}'.",
                                           {{"Name", std::string(name)}, {"Zone", zone}}));
    }
    return text + "." + zone;
}

}  // namespace plugin::commands::recordset
