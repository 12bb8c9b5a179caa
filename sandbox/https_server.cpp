#include "sandbox/https_server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "sandbox/text_util.h"

namespace sandbox {

namespace {

constexpr size_t kMaxBody = 8 * 1024 * 1024;

// The client's own view of our address, for hrefs; only loopback names are
// taken from the Host header, anything else falls back to 127.0.0.1.
std::string BaseUrl(const httplib::Request& req, int port) {
    const std::string host = req.get_header_value("Host");
    const std::string fallback = "127.0.0.1:" + std::to_string(port);
    for (const std::string& allowed : {fallback, "localhost:" + std::to_string(port)}) {
        if (host == allowed) return "https://" + host;
    }
    return "https://" + fallback;
}

ApiRequest Convert(const httplib::Request& in, int port) {
    ApiRequest req;
    req.method = in.method;
    const std::string& target = in.target.empty() ? in.path : in.target;
    const size_t q = target.find('?');
    req.path = target.substr(0, q);
    if (q != std::string::npos) req.raw_query = target.substr(q + 1);
    req.query = ParseFormText(req.raw_query);
    for (const auto& [name, value] : in.headers) {
        auto it = req.headers.find(name);
        if (it == req.headers.end()) {
            req.headers[name] = value;
        } else {
            it->second += ", " + value;
        }
    }
    req.body = in.body;
    req.base_url = BaseUrl(in, port);
    req.connection = in.remote_addr + ":" + std::to_string(in.remote_port);
    return req;
}

// The accepted socket a request came in on, found by the two ports: the
// server library does not hand it to handlers. -1 when not found.
int SocketOf(int client_port, int server_port) {
    const long most = std::min<long>(::sysconf(_SC_OPEN_MAX), 65536);
    for (int fd = 3; fd < most; ++fd) {
        sockaddr_in peer{}, local{};
        socklen_t peer_len = sizeof peer, local_len = sizeof local;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_len) != 0 || peer.sin_family != AF_INET) continue;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_len) != 0) continue;
        if (ntohs(peer.sin_port) == client_port && ntohs(local.sin_port) == server_port) return fd;
    }
    return -1;
}

void Apply(const ApiResponse& answer, bool compress, httplib::Response& res) {
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    if (answer.action == TransportAction::kCloseMidAnswer) {
        // Announce the whole body, send half of it, then drop the connection.
        const std::string body = answer.body.empty() ? std::string(64, ' ') : answer.body;
        res.set_content_provider(body.size(), answer.content_type.empty() ? "application/json" : answer.content_type,
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) sink.write(body.data(), body.size() / 2);
                                     return false;
                                 });
        return;
    }
    if (answer.status == 204 || answer.content_type.empty()) return;
    // A body encoded already (a fault's gzip bomb) goes out as it is.
    if (compress && answer.headers.count("Content-Encoding") == 0) {
        res.set_content(answer.body, answer.content_type);
        return;
    }
    // The server library compresses whole bodies only, never provided ones.
    auto body = std::make_shared<const std::string>(answer.body);
    res.set_content_provider(body->size(), answer.content_type,
                             [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                 sink.write(body->data() + offset, std::min(length, body->size() - offset));
                                 return true;
                             });
}

}  // namespace

HttpsServer::HttpsServer(SandboxApp& app) : app_(app) {}

HttpsServer::~HttpsServer() = default;

bool HttpsServer::Bind(const CertificatePaths& cert, int port, std::string& error) {
    server_ = std::make_unique<httplib::SSLServer>(cert.certificate.c_str(), cert.private_key.c_str());
    if (!server_->is_valid()) {
        error = "cannot load the certificate " + cert.certificate + " and its key";
        return false;
    }
    server_->set_payload_max_length(kMaxBody);
    // Address reuse only: without the library's default port sharing, a port
    // another server holds fails to bind instead of being silently shared.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_->set_keep_alive_max_count(100);
    // Each kept-alive connection holds a worker; a client with 8 requests in
    // flight must leave room for the tests' own admin calls.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Small answers go out at once instead of waiting ~40 ms for an ACK.
    server_->set_tcp_nodelay(true);
    // Every method goes to the app, which does its own routing; the body is
    // read by the library before these handlers run.
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        const ApiResponse answer = app_.Handle(Convert(req, port_));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delay_ms);
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (answer.action == TransportAction::kCloseBeforeAnswer) {
            // Ends the connection both ways before a byte of the answer is
            // written; the library's own write then fails and it closes.
            const int fd = SocketOf(req.remote_port, port_);
            if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
            res.status = 500;
            return;
        }
        Apply(answer, compress_, res);
    };
    const std::string any = ".*";
    server_->Get(any, handle);
    server_->Post(any, handle);
    server_->Put(any, handle);
    server_->Patch(any, handle);
    server_->Delete(any, handle);
    server_->Options(any, handle);
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            error = "cannot listen on 127.0.0.1";
            return false;
        }
        return true;
    }
    if (!server_->bind_to_port("127.0.0.1", port)) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (is the port in use?)";
        return false;
    }
    port_ = port;
    return true;
}

bool HttpsServer::Serve() { return server_->listen_after_bind(); }

void HttpsServer::Stop() {
    stopping_ = true;
    if (server_) server_->stop();
}

}  // namespace sandbox
