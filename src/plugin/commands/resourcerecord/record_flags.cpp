/*
 * Defines the options that describe a record and binds each one straight to a field of the
 * command's RRData, its record-data map or its JSON string, so parsing fills them in place.
 */
#include "plugin/commands/resourcerecord/record_flags.h"

#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {

void AddRecordFlags(cli::Command& cmd, RecordFlagTargets t, bool forUpdate) {
    auto& flags = cmd.Flags();
    flags.StringVar(&t.rrData.Name, "name", "", "", T("Resource record name."));
    if (!forUpdate) flags.StringVar(&t.rrData.Type, "type", "", "", T("Resource record type."));
    // Service and protocol go into RRData's own fields because they are sent beside rdata, not
    // inside it. Every other value flag fills the map under its flag name, for CheckRecordFlags to
    // read.
    for (const auto& f : models::RdataFlags()) {
        if (forUpdate && f.createOnly) continue;
        const std::string name = f.name;
        std::string* target = name == "service"    ? &t.rrData.Service
                              : name == "protocol" ? &t.rrData.Protocol
                                                   : &t.rdata[name];
        flags.StringVar(target, name, "", "", T(f.usage));
    }
    // A default of 0 means "not given". Create then uses 900, and update keeps the record's
    // current TTL.
    flags.Int64Var(&t.rrData.TTL, "ttl", "", 0,
                   T("Time to live in second. Default value is 900.  Valid values: 60, 120, 300, 600, 900, 1800, "
                     "3600, 7200, 18000, 43200."));
    // Registered with the short name -r; the help text points at a different document for update
    // than for create.
    flags.StringVar(&t.jsonStr, "record-content", "r", "",
                    T("The JSON file or JSON string used to describe a DNS Resource Record.") + "\n" +
                        constant::DocReference(forUpdate ? "record-details" : "record-content"));
}

}  // namespace plugin::commands::resourcerecord
