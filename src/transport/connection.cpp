#include "transport/connection.h"

#include <algorithm>

namespace transport {

std::unique_ptr<Connection> Connection::Dial(const Resolver& resolve, const std::string& host, int port,
                                             std::string& error, bool* refused) {
    if (refused) *refused = false;
    Resolution found = resolve(host, port);
    if (found.addresses.empty()) {
        error = found.error.empty() ? "Could not resolve host: " + host : found.error;
        return nullptr;
    }
    std::string reason;
    bool last_refused = false;
    for (const Address& a : found.addresses) {
        if (auto socket = ConnectTcp(a, reason, last_refused)) return std::make_unique<Connection>(std::move(socket));
    }
    error = "Failed to connect to " + host + " port " + std::to_string(port) + ": " + reason;
    if (refused) *refused = last_refused;
    return nullptr;
}

bool Connection::StartTls(TlsClient& tls, const std::string& host, TlsFailure& failure) {
    if (!broken_) {
        if (auto layer = tls.Connect(top_, host, failure)) {
            top_ = std::move(layer);
            return true;
        }
    }
    broken_ = true;
    return false;
}

bool Connection::Write(std::string_view data, std::string& error) {
    while (!data.empty()) {
        std::string reason = "Connection closed";
        long n = !broken_ ? top_->Write(data.data(), std::min<size_t>(data.size(), 1 << 30), reason) : -1;
        if (n <= 0) {
            error = "Send failure: " + reason;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

long Connection::Read(char* buffer, size_t size, std::string& error) {
    std::string reason = "Connection closed";
    long n = !broken_ ? top_->Read(buffer, std::min<size_t>(size, 1 << 30), reason) : -1;
    if (n < 0) error = "Recv failure: " + reason;
    return n;
}

}  // namespace transport
