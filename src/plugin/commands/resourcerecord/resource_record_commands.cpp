/*
 * Lists the five resource record commands and holds the record id rules that show, update and
 * delete share.
 */
#include "plugin/commands/resourcerecord/resource_record_commands.h"

#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {

command::CommandList RRCommands() {
    // A new command is one more line here.
    static constexpr const command::CommandInfo* kCommands[] = {
        &kRRCreate,
        &kRRUpdate,
        &kRRDelete,
        &kRRs,
        &kRR,
    };
    // The static array of pointers converts to the returned list; each entry must point to an
    // object defined in its command's file.
    return kCommands;
}

common::Error InvalidRecordID() {
    return errors::InvalidUsageError(T("Invalid parameter. {{.Msg}}", {{"Msg", T("Invalid Resource record ID.")}}));
}

// Only the presence of a colon is checked, so "ns:1" passes here. Update rejects it later, once
// the part before the colon is not a known type.
bool HasRecordType(const std::string& recordID) { return recordID.find(':') != std::string::npos; }

}  // namespace plugin::commands::resourcerecord
