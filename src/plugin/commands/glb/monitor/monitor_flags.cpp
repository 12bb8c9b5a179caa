/*
 * Defines the option texts and registers the options create and update share, the listing order
 * being the order of registration. Texts pass through T, and several end with the tag for options
 * that apply only to HTTP and HTTPS checks. One MonitorFlags record receives the values; on update
 * --interval, --retries and --timeout land in their text members, so the command can tell an
 * absent option from a given one and parse it later.
 */
#include "plugin/commands/glb/monitor/monitor_flags.h"

#include "plugin/constant/strings.h"
#include "plugin/i18n/i18n.h"

namespace plugin::commands::glb::monitor {

// Pairs the sentence with MONITOR_TYPE_CHOICES, so the help text and the accepted types come from
// one list.
std::string TypeUsage() {
    return constant::ValidValuesString(T("The protocol to use for the health check."),
                                       constant::MONITOR_TYPE_CHOICES());
}

std::string MethodUsage() {
    return constant::ValidValuesString(
        T("The method to use for the health check applicable to HTTP/HTTPS based checks."),
        constant::MONITOR_METHOD_CHOICES());
}

std::string PathUsage() { return T("The endpoint path to health check against.") + constant::HTTP_HTTPS_ONLY_TAG(); }

std::string AllowInsecureUsage() {
    return T("Do not validate the certificate when monitor use HTTPS.") + constant::HTTP_HTTPS_ONLY_TAG();
}

std::string ExpectedCodesUsage() {
    return T("The expected HTTP response code or code range of the health check.") + constant::HTTP_HTTPS_ONLY_TAG();
}

std::string ExpectedBodyUsage() {
    return T("A case-insensitive sub-string to look for in the response body. If this string is not found, the "
             "origin will be marked as unhealthy.") +
           constant::HTTP_HTTPS_ONLY_TAG();
}

// No HTTP-only tag here, as TCP checks need the port.
std::string PortUsage() {
    return T("The port number to connect to for the health check. Required for TCP checks. HTTP and HTTPS checks "
             "should only define the port when using a non-standard port (HTTP: default 80, HTTPS: default 443).");
}

std::string HeadersCreateUsage() {
    return std::string(constant::SPACE5) + T("The HTTP request headers to send in the health check.") + "\n" +
           T("Eg: '--headers Host=example.com' '--headers X-App-ID=abc123'");
}

// The whole text, leading spaces included, is the usage error update gives for a headers entry
// without "="; its example shows removal by the value none.
std::string HeadersUpdateUsage() {
    return std::string(constant::SPACE5) + T("The HTTP request headers to send in the health check.") +
           T("If the value is set to none, the header will be removed.") + "\n" +
           T("Eg: '--headers Host=example.com' '--headers X-App-ID=none'");
}

}  // namespace plugin::commands::glb::monitor

namespace plugin::commands::glb::monitor {

void AddMonitorFlags(cli::Command& cmd, MonitorFlags& v, bool forUpdate) {
    auto& flags = cmd.Flags();
    // An integer with its default on create, a text given or not on update.
    auto number = [&](int64_t* created, std::string* updated, const char* name, int64_t byDefault,
                      const std::string& usage) {
        // On update the option is text with an empty default, so empty means not given and the
        // value is parsed only when present; on create it is an integer parsed at once, holding
        // byDefault when absent.
        if (forUpdate) {
            flags.StringVar(updated, name, "", "", usage);
        } else {
            flags.Int64Var(created, name, "", byDefault, usage);
        }
    };
    flags.StringVar(&v.name, "name", "", "", T("The name of the load balancer monitor."));
    flags.StringVar(&v.type, "type", "", "", TypeUsage());
    flags.StringVar(&v.description, "description", "", "", T("The descriptive text of the load balancer monitor."));
    // Port stays text on both commands, so a value such as 8o is rejected later by the command
    // with its own usage error, not by the option parser.
    flags.StringVar(&v.port, "port", "", "", PortUsage());
    number(&v.interval, &v.intervalText, "interval", 60,
           T("The interval between each health check. Shorter intervals may improve failover time, but will "
             "increase load on the origins."));
    number(&v.retries, &v.retriesText, "retries", 2,
           T("The number of retries to attempt in case of a timeout before marking the origin as unhealthy."));
    number(&v.timeout, &v.timeoutText, "timeout", 5,
           T("The timeout (in seconds) before marking the health check as failed."));
    flags.StringVar(&v.method, "method", "", "", MethodUsage());
    flags.StringVar(&v.path, "path", "", "", PathUsage());
    // Each --headers occurrence is kept as its own entry, in the order given.
    flags.StringArrayVar(&v.headers, "headers", "", {}, forUpdate ? HeadersUpdateUsage() : HeadersCreateUsage());
    flags.StringVar(&v.allowInsecure, "allow-insecure", "", "", AllowInsecureUsage());
    flags.StringVar(&v.expectedCodes, "expected-codes", "", "", ExpectedCodesUsage());
    flags.StringVar(&v.expectedBody, "expected-body", "", "", ExpectedBodyUsage());
}

}  // namespace plugin::commands::glb::monitor
