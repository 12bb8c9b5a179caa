#pragma once
// The help of `dns zone-create`, as the plug-in prints it in English without
// colour: the golden text of the in-process and the end-to-end help tests.
namespace plugin::testsupport {

inline constexpr const char* kZoneCreateHelp =
    "NAME:\n"
    "   zone-create - Create a zone.\n"
    "\n"
    "USAGE:\n"
    "   dns zone-create DNS_ZONE_NAME [-d, --description DESCRIPTION] [-l, --label LABEL] "
    "[-i, --instance INSTANCE_NAME | INSTANCE_ID] [--output FORMAT]\n"
    "\n"
    "ARGUMENTS:  \n"
    "   DNS_ZONE_NAME is the FQDN of DNS zone.\n"
    "  \n"
    "OPTIONS:\n"
    "  -d, --description value    The text describing the purpose of a DNS zone.\n"
    "  -l, --label value          The label of a DNS zone.\n"
    "  -i, --instance value       Instance name or ID. If not set, the context instance specified by "
    "'dns instance-target INSTANCE' will be used.\n"
    "      --output value         Specify output format, only JSON is supported now.\n"
    "  -h, --help                 help for zone-create\n";

}  // namespace plugin::testsupport
