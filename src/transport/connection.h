#pragma once
// One client connection: a TCP socket with zero, one or two TLS layers on top
// (two when an https proxy tunnels TLS to the server). Blocking, within the
// time-outs it was dialled with: a connect that takes too long, and a read or
// write that moves no byte for the idle time-out, fail (`timed_out()`).
//
//   std::string error;
//   auto c = Connection::Dial(ResolveWithSystem, "api.example.com", 443, Timeouts{}, error);
//   if (c && c->StartTls(ctx, "api.example.com", failure)) c->Write(request, error);
#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "transport/timeouts.h"

typedef struct bio_st BIO;
typedef struct ssl_ctx_st SSL_CTX;

namespace transport {

struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// Addresses for a host, or an error text when the name does not resolve.
struct Resolution {
    std::vector<Address> addresses;
    std::string error;
};
using Resolver = std::function<Resolution(const std::string& host, int port)>;

// /etc/hosts, then the DNS servers of /etc/resolv.conf (name_resolver.h).
Resolution ResolveWithSystem(const std::string& host, int port);

struct TlsFailure {
    std::string message;
    bool certificate = false;  // the peer's certificate did not verify
};

// Where response bytes come from: a connection, or memory when a parser is
// exercised on its own.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes; 0 when the peer closed; -1 with `error` set on a
    // failure.
    virtual long Read(char* buffer, size_t size, std::string& error) = 0;
};

class Connection : public ByteSource {
public:
    ~Connection() override;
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

    // Adds a TLS layer over what the connection carries so far, verifying
    // the peer's certificate chain against `ctx`'s anchors and `host` (a name
    // or an address) against the certificate.
    bool StartTls(SSL_CTX* ctx, const std::string& host, TlsFailure& failure);

    // Sends every byte; false with `error` set when the connection fails.
    bool Write(std::string_view data, std::string& error);
    long Read(char* buffer, size_t size, std::string& error) override;

    // Whether the last failure was the idle time-out running out.
    bool timed_out() const;

private:
    Connection(int fd, std::chrono::milliseconds idle);
    BIO* top_ = nullptr;  // owns every layer below it
    BIO* socket_ = nullptr;  // the bottom layer
    std::chrono::milliseconds idle_;
};

}  // namespace transport
