#pragma once
// Serves the sandbox over HTTPS on 127.0.0.1 only, with the library's
// worker threads; applies the transport side of injected faults (delays,
// and connections closed before or in the middle of an answer).
#include <atomic>
#include <memory>
#include <string>

#include "sandbox/certificate.h"
#include "sandbox/sandbox_app.h"

namespace httplib {
class SSLServer;
}

namespace sandbox {

class HttpsServer {
public:
    explicit HttpsServer(SandboxApp& app);
    ~HttpsServer();

    // Binds 127.0.0.1:`port` (0 picks a free port). False with a message when
    // the certificate cannot be loaded or the port cannot be bound.
    bool Bind(const CertificatePaths& cert, int port, std::string& error);
    int port() const { return port_; }
    // Off: answers are sent as they are, whatever the client accepts.
    void SetCompression(bool on) { compress_ = on; }

    // Serves until Stop(); returns false if serving failed.
    bool Serve();
    void Stop();

private:
    SandboxApp& app_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    bool compress_ = true;
    // Set by Stop(): a delayed answer stops waiting so the server ends at once.
    std::atomic<bool> stopping_{false};
};

}  // namespace sandbox
