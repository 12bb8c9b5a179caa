#pragma once
// One client connection: a TCP socket with zero, one or two TLS layers on top
// (two when an https proxy tunnels TLS to the server). Blocking, within the
// time-outs it was dialled with: a connect that takes too long, and a read or
// write that moves no byte for the idle time-out, fail (`timed_out()`).
//
//   std::string error;
//   auto c = Connection::Dial(ResolveWithSystem, "api.example.com", 443, Timeouts{}, error);
//   if (c && c->StartTls(tls, "api.example.com", failure)) c->Write(request, error);
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "transport/byte_stream.h"
#include "transport/tcp_socket.h"
#include "transport/timeouts.h"
#include "transport/tls_client.h"

namespace transport {

class Connection : public ByteSource {
public:
    // Over `socket`, whose reads and writes give up after `idle`.
    explicit Connection(std::unique_ptr<ByteStream> socket, std::chrono::milliseconds idle = kDefaultHttpTimeout)
        : socket_(socket.get()), top_(std::move(socket)), idle_(idle) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects to the first address of `host` that accepts within
    // `timeouts.connect`; the connection then waits at most `timeouts.idle`
    // for each read and write. Nothing, with `error` set, when the name does
    // not resolve or no address accepts; `refused` and `timed_out` (when
    // given) then tell whether the last address refused or did not answer.
    static std::unique_ptr<Connection> Dial(const Resolver& resolve, const std::string& host, int port,
                                            const Timeouts& timeouts, std::string& error, bool* refused = nullptr,
                                            bool* timed_out = nullptr);

    // Adds a TLS layer over what the connection carries so far (see
    // TlsClient::Connect). After a failure the connection carries nothing
    // more; its socket stays, for what it knows of the failure.
    bool StartTls(TlsClient& tls, const std::string& host, TlsFailure& failure);

    // Sends every byte; false with `error` set when the connection fails.
    bool Write(std::string_view data, std::string& error);
    long Read(char* buffer, size_t size, std::string& error) override;

    // Whether the last failure was the idle time-out running out.
    bool timed_out() const { return socket_->TimedOut(); }

private:
    ByteStream* socket_;               // the bottom layer, owned through top_
    std::unique_ptr<ByteStream> top_;  // owns every layer below it
    std::chrono::milliseconds idle_;
    bool broken_ = false;  // a handshake failed half-way
};

}  // namespace transport
