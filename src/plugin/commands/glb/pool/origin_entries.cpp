/*
 * Turns --origins and --add-origin values into origin records, and applies glb-pool-update's
 * origin edits to a fetched pool. ParseOrigin reads key=value parts, splitting first on ',' and
 * then on '='. NamePart pulls out only the name, for duplicate checks. EditOrigins walks the
 * current origins once: TakeOut consumes matching names or addresses from the enable, disable and
 * remove lists, and CLIOperateAction marks each origin while its fate is decided. Entries still
 * left in those lists afterwards are unknown origins, and new origins are parsed and appended only
 * after every current one has passed.
 */
#include "plugin/commands/glb/pool/origin_entries.h"

#include "hostsdk/terminal/color.h"
#include "plugin/commands/glb/checks/lb_checks.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"
#include "plugin/utils/utils.h"

namespace plugin::commands::glb::pool {
namespace {

using hostsdk::terminal::EntityNameColor;
using models::LoadBalancerOrigin;

// Markers held in CLIOperateAction while EditOrigins decides an origin's fate; they are cleared
// before a kept origin is stored, so neither reaches the request.
constexpr const char* kEnableAction = "enable_origin";
constexpr const char* kRemoveAction = "remove_origin";

// Wraps the message under an 'Invalid parameter.' prefix as an invalid-usage error; the tests
// expect it shown after 'Incorrect Usage.'.
common::Error InvalidParameter(const std::string& message) {
    return errors::InvalidUsageError(T("Invalid parameter. {{.Msg}}", {{"Msg", message}}));
}

// Takes the first entry equal to the origin's name, else to its address, out
// of `list` (the last entry moves into its place); returns what matched.
std::string TakeOut(std::vector<std::string>& list, const LoadBalancerOrigin& origin) {
    // The whole list is tried against the name before any entry is tried against the address, so
    // an entry equal to the name wins even if an earlier entry equals the address.
    for (const std::string* key : {&origin.Name, &origin.Address}) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] != *key) continue;
            std::string matched = std::move(list[i]);
            // Swap-and-pop reorders what remains. With [a,x,y], taking a leaves [y,x], and that is
            // the order in which leftovers are later reported.
            list[i] = std::move(list.back());
            list.pop_back();
            return matched;
        }
    }
    // Callers mostly test only for emptiness; the matched text itself is quoted in the
    // enable-and-disable error.
    return {};
}

}  // namespace

common::Result<LoadBalancerOrigin> ParseOrigin(const std::string& entry, OriginOption option) {
    // Only the error messages depend on the option; parsing is identical for both.
    const bool create = option == OriginOption::kOrigins;
    LoadBalancerOrigin origin;
    for (const auto& part : checks::Split(entry, ',')) {
        const auto pieces = checks::Split(part, '=');
        // A part must hold exactly one '=': 'address' yields 1 piece and 'name=a=b' yields 3, and
        // both are rejected.
        if (pieces.size() != 2) {
            return errors::InvalidUsageError(create ? T("Invalid parameter of '--origins'.")
                                                    : T("Invalid parameter of '--add-origin'."));
        }
        const std::string& key = pieces[0];
        const std::string& value = pieces[1];
        // Keys are case-sensitive, so 'Name=a' falls through to the unknown-parameter error.
        if (key == "name") {
            origin.Name = value;
        } else if (key == "address") {
            origin.Address = value;
        } else if (key == "description") {
            origin.Description = value;
        } else if (key == "enabled") {
            // utils::ParseBool decides what counts as a boolean; the tests accept 'T' and '0' but
            // reject 'yes' and 'on', and its error is returned as is, without the invalid-usage
            // wrapping.
            auto on = utils::ParseBool(value);
            if (!on.ok()) return on.error();
            origin.Enabled = *on;
        } else {
            const i18n::Data data{{"Parameter", EntityNameColor(key)}};
            return errors::InvalidUsageError(create ? T("Unknow paramter of 'origins': '{{.Parameter}}'.", data)
                                                    : T("Unknow paramter of 'add-origin': '{{.Parameter}}'.", data));
        }
    }
    // Checked only after all parts are read, so 'address=…,name=…' works as well as the reverse.
    // Enabled keeps the model's default when no enabled= part appears.
    if (origin.Name.empty() || origin.Address.empty()) {
        return errors::InvalidUsageError(create ? T("Both 'name' and 'address' are required for '--origins'.")
                                                : T("Both 'name' and 'address' are required for '--add-origin'."));
    }
    return origin;
}

// Unlike ParseOrigin, this never fails: malformed parts are skipped and the last name= part wins,
// so duplicate checks can run before values are validated.
std::string NamePart(const std::string& entry) {
    std::string name;
    for (const auto& part : checks::Split(entry, ',')) {
        const auto pieces = checks::Split(part, '=');
        if (pieces.size() == 2 && pieces[0] == "name") name = pieces[1];
    }
    return name;
}

common::Result<std::vector<LoadBalancerOrigin>> EditOrigins(std::vector<LoadBalancerOrigin> origins,
                                                            OriginEdits edits) {
    // Collects the surviving origins in their current order; added origins are appended after
    // them.
    std::vector<LoadBalancerOrigin> kept;
    for (auto& origin : origins) {
        // Enable runs before disable so the disable step can see this marker and refuse an origin
        // named in both lists.
        if (!TakeOut(edits.enable, origin).empty()) {
            origin.Enabled = true;
            origin.CLIOperateAction = kEnableAction;
        }
        // The text actually given, name or address, is what the error quotes; for example
        // '--enable-origin a --disable-origin a' reports 'a'.
        if (auto matched = TakeOut(edits.disable, origin); !matched.empty()) {
            if (origin.CLIOperateAction == kEnableAction) {
                return InvalidParameter(
                    T("Can not set origin '{{.Origin}}' for both '--enable-origin' and '--disable-origin'.",
                      {{"Origin", EntityNameColor(matched)}}));
            }
            origin.Enabled = false;
        }
        // Health findings are dropped from every origin examined, whether edited or not, so none
        // of them is sent back with the update.
        origin.Health.reset();
        origin.HealthFailureReason.clear();
        if (!TakeOut(edits.remove, origin).empty()) origin.CLIOperateAction = kRemoveAction;
        // A removed origin still consumes any enable or disable entry naming it, so that entry is
        // not reported as missing; the origin is then dropped.
        if (origin.CLIOperateAction == kRemoveAction) continue;
        // Checked only for origins that stay, so '--remove-origin a --add-origin name=a,…'
        // replaces a instead of failing. An origin with an empty name never clashes.
        for (const auto& entry : edits.add) {
            if (!origin.Name.empty() && NamePart(entry) == origin.Name) {
                return InvalidParameter(
                    T("Can not add origin '{{.Origin}}', already exist.", {{"Origin", EntityNameColor(origin.Name)}}));
            }
        }
        origin.CLIOperateAction.clear();
        kept.push_back(std::move(origin));
    }
    // Every entry that no origin consumed, listed enable first, then disable, then remove: 'a,x',
    // 'y' and 'z,w' give 'x,y,z,w'.
    std::vector<std::string> leftover = edits.enable;
    leftover.insert(leftover.end(), edits.disable.begin(), edits.disable.end());
    leftover.insert(leftover.end(), edits.remove.begin(), edits.remove.end());
    if (!leftover.empty()) {
        std::string joined;
        // Joined with commas so that all unknown origins are reported in one message.
        for (const auto& name : leftover) joined += (joined.empty() ? "" : ",") + name;
        return InvalidParameter(T("Can not find origin '{{.Origin}}'.", {{"Origin", EntityNameColor(joined)}}));
    }
    // Parsed only after every current origin and the leftover check have passed, so a bad
    // --add-origin is reported after those errors; the first parse error aborts the whole edit.
    for (const auto& entry : edits.add) {
        auto origin = ParseOrigin(entry, OriginOption::kAddOrigin);
        if (!origin.ok()) return origin.error();
        kept.push_back(std::move(*origin));
    }
    return kept;
}

}  // namespace plugin::commands::glb::pool
