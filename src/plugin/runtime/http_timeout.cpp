/*
 * Turns an unusable PELNAR_HTTP_TIMEOUT into an error that quotes the raw value, leaving the
 * decision of what parses to the transport's own reader.
 */
#include "plugin/runtime/http_timeout.h"

#include "common/quote.h"
#include "plugin/i18n/i18n.h"
#include "transport/timeouts.h"

namespace plugin::runtime {

common::Status CheckHttpTimeout(const platform::Environment& env) {
    // A truthy result means the setting parsed or was absent. Otherwise the unparsed text is
    // quoted, so blanks or control characters stay visible.
    if (transport::TimeoutsFromEnvironment(env)) return common::Ok();
    return common::Error(T("PELNAR_HTTP_TIMEOUT must be a whole number of seconds from 1 to 86400, not {{.Value}}.",
                           {{"Value", common::Quote(env.Get(transport::kHttpTimeoutVariable))}}));
}

}  // namespace plugin::runtime
