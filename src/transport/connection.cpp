/*
 * Dial resolves a host, tries its addresses in order and wraps the first socket that connects.
 * StartTls stacks TLS layers over top_. Write and Read go through top_, but ask the bottom socket
 * whether a failure was its idle time-out, so their messages can name the direction or the time
 * limit. A failed handshake sets broken_, and from then on every Write and Read fails as if the
 * peer had closed.
 */
#include "transport/connection.h"

#include <algorithm>

namespace transport {

namespace {

// Builds a time-out message that names what stalled, the idle limit as text, and
// kHttpTimeoutVariable.
std::string TimedOut(const std::string& what, std::chrono::milliseconds idle) {
    return "Operation timed out: " + what + " for " + DurationText(idle) + " (" + kHttpTimeoutVariable +
           " sets the limit)";
}

}  // namespace

std::unique_ptr<Connection> Connection::Dial(const Resolver& resolve, const std::string& host, int port,
                                             const Timeouts& timeouts, std::string& error, bool* refused,
                                             bool* timed_out) {
    // The out-flags are cleared first, so a failed resolution reports neither refused nor timed
    // out.
    if (refused) *refused = false;
    if (timed_out) *timed_out = false;
    Resolution found = resolve(host, port);
    if (found.addresses.empty()) {
        error = found.error.empty() ? "Could not resolve host: " + host : found.error;
        return nullptr;
    }
    std::string reason;
    ConnectFailure last;
    // Each failed attempt overwrites reason and last, so the error describes only the last address
    // tried.
    for (const Address& a : found.addresses) {
        if (auto socket = ConnectTcp(a, timeouts, reason, last)) {
            return std::make_unique<Connection>(std::move(socket), timeouts.idle);
        }
    }
    error = "Failed to connect to " + host + " port " + std::to_string(port);
    // A connect that used up timeouts.connect names the limit in milliseconds; any other failure
    // appends the socket's own reason.
    error += last.ran_out ? " after " + std::to_string(timeouts.connect.count()) + " ms: Timeout was reached (" +
                                kHttpTimeoutVariable + " sets the limit)"
                          : ": " + reason;
    if (refused) *refused = last.refused;
    // timed_out is true both when the connect limit ran out and when the socket reported its own
    // time-out.
    if (timed_out) *timed_out = last.ran_out || last.timed_out;
    return nullptr;
}

bool Connection::StartTls(TlsClient& tls, const std::string& host, TlsFailure& failure) {
    if (!broken_) {
        // Connect receives top_ by reference so that the new layer can take it over, and the layer
        // it returns becomes the new top.
        if (auto layer = tls.Connect(top_, host, failure)) {
            top_ = std::move(layer);
            return true;
        }
        // A handshake that stalled replaces the TLS client's failure with a time-out message that
        // is not flagged as a certificate problem.
        if (timed_out()) {
            failure = {TlsConnectErrorText(host, TimedOut("nothing received", idle_)), false};
        }
    }
    // This line is also reached when the connection is already broken, so a later StartTls fails
    // without calling the TLS client.
    broken_ = true;
    return false;
}

bool Connection::Write(std::string_view data, std::string& error) {
    while (!data.empty()) {
        std::string reason = "Connection closed";
        // Each call offers at most 1 << 30 bytes, which keeps the count within a 32-bit long. A
        // broken connection reports -1 and leaves reason as "Connection closed".
        long n = !broken_ ? top_->Write(data.data(), std::min<size_t>(data.size(), 1 << 30), reason) : -1;
        // A write of zero bytes is treated as a failure too, so the loop cannot spin without
        // making progress.
        if (n <= 0) {
            error = timed_out() ? TimedOut("nothing could be sent", idle_) : "Send failure: " + reason;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

long Connection::Read(char* buffer, size_t size, std::string& error) {
    std::string reason = "Connection closed";
    // 0 means the peer closed and is passed back without setting error; only -1 sets one.
    long n = !broken_ ? top_->Read(buffer, std::min<size_t>(size, 1 << 30), reason) : -1;
    if (n < 0) error = timed_out() ? TimedOut("nothing received", idle_) : "Recv failure: " + reason;
    return n;
}

}  // namespace transport
