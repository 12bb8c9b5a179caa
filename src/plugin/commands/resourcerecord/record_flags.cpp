#include "plugin/commands/resourcerecord/record_flags.h"

#include "plugin/constant/args.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::resourcerecord {

void AddRecordFlags(cli::Command& cmd, RecordFlagTargets t, bool forUpdate) {
    auto& flags = cmd.Flags();
    flags.StringVar(&t.rrData.Name, "name", "", "", T("Resource record name."));
    if (!forUpdate) flags.StringVar(&t.rrData.Type, "type", "", "", T("Resource record type."));
    flags.StringVar(&t.rData.IPv4, "ipv4", "", "", T("IPv4 address."));
    flags.StringVar(&t.rData.IPv6, "ipv6", "", "", T("IPv6 address."));
    flags.StringVar(&t.rData.Cname, "cname", "", "", T("Canonical name."));
    if (!forUpdate) flags.StringVar(&t.rData.PTRDname, "ptrdname", "", "", T("Hostname of the relevant A or AAAA record."));
    flags.StringVar(&t.rData.Text, "text", "", "", T("Human readable text."));
    flags.StringVar(&t.rData.Exchange, "exchange", "", "", T("Hostname of Exchange server."));
    flags.StringVar(&t.rData.StrPreference, "preference", "", "", T("Preference of the MX record"));
    flags.StringVar(&t.rrData.Service, "service", "", "",
                    T("The symbolic name of the desired service, start with an underscore (_)."));
    flags.StringVar(&t.rrData.Protocol, "protocol", "", "", T("The symbolic name of the desired protocol."));
    flags.StringVar(&t.rData.StrPort, "port", "", "", T("Port number of the target server."));
    flags.StringVar(&t.rData.StrWeight, "weight", "", "",
                    T("Weight of distributing queries among multiple target servers."));
    flags.StringVar(&t.rData.StrPriority, "priority", "", "", T("Priority of the SRV record."));
    flags.StringVar(&t.rData.Target, "target", "", "", T("Hostname of the target server."));
    flags.Int64Var(&t.rrData.TTL, "ttl", "", 0,
                   T("Time to live in second. Default value is 900.  Valid values: 60, 120, 300, 600, 900, 1800, "
                     "3600, 7200, 18000, 43200."));
    flags.StringVar(&t.jsonStr, "record-content", "r", "",
                    T("The JSON file or JSON string used to describe a DNS Resource Record.") + "\n" +
                        constant::DocReference(forUpdate ? "record-details" : "record-content"));
}

}  // namespace plugin::commands::resourcerecord
