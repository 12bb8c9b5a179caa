/*
 * Defines the translated argument explanations and the sentence that points readers to a section
 * of the online command reference. Each explanation is translated once, on its first call, and the
 * same string is returned afterwards, so the language must be set before any of them is used.
 */
#include "plugin/constant/args.h"

#include "plugin/i18n/i18n.h"

namespace plugin::constant {

#define QM_TRANSLATED_ONCE(NAME, TEXT)          \
    const std::string& NAME() {                 \
        static const std::string translated = T(TEXT); \
        return translated;                      \
    }

QM_TRANSLATED_ONCE(ARGS_USAGE_ZONE, "DNS_ZONE_ID is the id of DNS zone.")
QM_TRANSLATED_ONCE(ARGS_USAGE_ZONE_NAME, "DNS_ZONE_NAME is the FQDN of DNS zone.")
QM_TRANSLATED_ONCE(ARGS_USAGE_DNS_RECORD, "RESOURCE_RECORD_ID is the id of resource record.")
QM_TRANSLATED_ONCE(ARGS_USAGE_PERMITTED_NETWORK, "PERMITTED_NETWORK_ID is the id of permitted network.")
QM_TRANSLATED_ONCE(ARGS_USAGE_GLB, "GLB_ID is the id of global load balancer.")
QM_TRANSLATED_ONCE(ARGS_USAGE_GLB_MON, "GLB_MON_ID is the id of global load balancer monitor.")
QM_TRANSLATED_ONCE(ARGS_USAGE_GLB_POOL, "GLB_POOL_ID is the id of global load balancer pool.")

#undef QM_TRANSLATED_ONCE

}  // namespace plugin::constant

#include "hostsdk/terminal/color.h"

namespace plugin::constant {

// The section is appended unescaped as the fragment of a fixed reference address.
std::string DocURL(const std::string& section) {
    return "https://cloud.tarvel.com/docs/dns-svcs?topic=dns-svcs-cli-plugin-dns-services-cli-commands#" + section;
}

// The address is coloured before it is substituted, so the translated template sees only the
// {{.URL}} placeholder.
std::string DocReference(const std::string& section) {
    return T("For detailed JSON description, please refer to: {{.URL}}.",
             {{"URL", hostsdk::terminal::EntityNameColor(DocURL(section))}});
}

}  // namespace plugin::constant
