/*
 * Wraps another round tripper so each request and its response are printed as HTTP/1.1 dumps,
 * passed through trace::Sanitize, to a trace logger, with time stamps from an injectable clock and
 * the elapsed time between them. RoundTrip picks the logger per call, reads the clock once before
 * sending and once after a successful reply, and hands the inner result back unchanged. Multipart
 * request bodies and octet-stream response bodies are left out of the dumps and replaced by a
 * marker line.
 */
#include "hostsdk/http/trace_logging_transport.h"

#include <cstdio>
#include <ctime>

#include "hostsdk/http/wire_dump.h"
#include "hostsdk/i18n/i18n.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/trace/sanitize.h"
#include "platform/environment.h"
#include "platform/local_time.h"
#include "transport/https_round_tripper.h"

namespace hostsdk::http {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// to_time_t drops sub-second precision, so stamps are whole seconds. LocalTime's return value is
// used as the zone offset in seconds east of UTC: 19800 gives "+05:30", -10800 gives "-03:00",
// zero gives "Z".
std::string FormatRFC3339(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    const long offset = platform::LocalTime(seconds, local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    std::string out = text;
    if (offset == 0) return out + "Z";
    char zone[32];
    long magnitude = offset < 0 ? -offset : offset;
    // The magnitude is split so the sign is printed once; minutes come from the remainder within
    // the hour.
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
    return out + zone;
}

TraceLoggingTransport::TraceLoggingTransport(std::shared_ptr<transport::RoundTripper> inner,
                                             std::shared_ptr<trace::Logger> logger, Clock clock)
    : inner_(std::move(inner)), logger_(std::move(logger)), clock_(std::move(clock)) {
    // Defaults are filled here so RoundTrip can call inner_ and clock_ without null checks; the
    // logger is not defaulted because it is looked up afresh on each request.
    if (!inner_) inner_ = std::make_shared<transport::HttpsRoundTripper>(platform::ProcessEnv());
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

// The trace blocks follow "\n%s [%s]\n%s\n" and "\n%s [%s] %s %.0fms\n%s\n";
// they are put together as strings so that a body holding a NUL byte is
// still traced whole.
transport::Result TraceLoggingTransport::RoundTrip(const transport::Request& request) {
    std::shared_ptr<trace::Logger> logger = logger_ ? logger_ : trace::GetLogger();
    // Tracing off: no dumps, no masking, just the request.
    if (logger->Discards()) return inner_->RoundTrip(request);
    auto start = clock_();

    // The Content-Type test is a substring match, so parameters such as a boundary do not stop it.
    bool hide_request_body = Contains(request.Header("Content-Type"), "multipart/form-data");
    logger->Print("\n" + terminal::HeaderColor(i18n::T("REQUEST:")) + " [" + FormatRFC3339(start) + "]\n" +
                  trace::Sanitize(DumpRequest(request, !hide_request_body)) + "\n");
    // Println after the block places the marker after the blank line that ends the request
    // headers.
    if (hide_request_body) logger->Println("[MULTIPART/FORM-DATA CONTENT HIDDEN]");

    transport::Result result = inner_->RoundTrip(request);
    // A failed send returns before the second clock reading, so no response block is written.
    if (!result.ok()) return result;

    auto received = clock_();
    char elapsed[32];
    // %.0f rounds to whole milliseconds; 1500.4 ms prints as "1500ms".
    std::snprintf(elapsed, sizeof elapsed, "%.0fms",
                  std::chrono::duration<double, std::milli>(received - start).count());
    const transport::Response& response = *result.response;
    bool hide_response_body = Contains(response.Header("Content-Type"), "octet-stream");
    logger->Print("\n" + terminal::HeaderColor(i18n::T("RESPONSE:")) + " [" + FormatRFC3339(received) + "] " +
                  terminal::HeaderColor(i18n::T("Elapsed:")) + " " + elapsed + "\n" +
                  trace::Sanitize(DumpResponse(response, !hide_response_body)) + "\n");
    // The response handed back keeps its full body; only the trace omits it.
    if (hide_response_body) logger->Println("[SKIP BINARY OCTET-STREAM CONTENT]");
    return result;
}

}  // namespace hostsdk::http
