#pragma once
// One client connection: a TCP socket with zero, one or two TLS layers on top
// (two when an https proxy tunnels TLS to the server). Blocking, no time-out.
//
//   std::string error;
//   auto c = Connection::Dial(ResolveWithSystem, "api.example.com", 443, error);
//   if (c && c->StartTls(tls, "api.example.com", failure)) c->Write(request, error);
#include <memory>
#include <string>
#include <string_view>

#include "transport/byte_stream.h"
#include "transport/tcp_socket.h"
#include "transport/tls_client.h"

namespace transport {

class Connection : public ByteSource {
public:
    explicit Connection(std::unique_ptr<ByteStream> socket) : top_(std::move(socket)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects to the first address of `host` that accepts. Nothing, with
    // `error` set, when the name does not resolve or no address accepts;
    // `refused` (when given) then tells whether the last address refused.
    static std::unique_ptr<Connection> Dial(const Resolver& resolve, const std::string& host, int port,
                                            std::string& error, bool* refused = nullptr);

    // Adds a TLS layer over what the connection carries so far (see
    // TlsClient::Connect). After a failure the connection carries nothing
    // more; its socket stays, for what it knows of the failure.
    bool StartTls(TlsClient& tls, const std::string& host, TlsFailure& failure);

    // Sends every byte; false with `error` set when the connection fails.
    bool Write(std::string_view data, std::string& error);
    long Read(char* buffer, size_t size, std::string& error) override;

private:
    std::unique_ptr<ByteStream> top_;  // owns every layer below it
    bool broken_ = false;              // a handshake failed half-way
};

}  // namespace transport
