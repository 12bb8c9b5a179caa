/*
 * Turns a host and port into socket addresses. An address literal is converted directly. Any other
 * name is looked up with c-ares on a new channel, which a poll loop on the calling thread drives
 * to its answer. The library is initialised once per process. The channel and the answer are
 * released before returning, and the error text is set whenever no address results.
 */
#include "transport/name_resolver.h"

#include <ares.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace transport {

namespace {

// Filled by Finished. `done` ends RunUntilDone, and `result` stays owned here until
// ares_freeaddrinfo.
struct Lookup {
    bool done = false;
    int status = ARES_SUCCESS;
    ares_addrinfo* result = nullptr;
};

// Called by c-ares from within its calls on this thread. If it has already run before RunUntilDone
// starts, the loop never polls.
void Finished(void* arg, int status, int /*timeouts*/, ares_addrinfo* result) {
    auto* lookup = static_cast<Lookup*>(arg);
    lookup->done = true;
    lookup->status = status;
    lookup->result = result;
}

// Waits on the channel's sockets until the look-up has its answer; the
// library's own time-outs and retries (resolv.conf's "options") bound it.
void RunUntilDone(ares_channel channel, const Lookup& lookup) {
    while (!lookup.done) {
        ares_socket_t sockets[ARES_GETSOCK_MAXNUM];
        // The returned bits tell, for each slot of `sockets`, whether c-ares wants to read it,
        // write it, or both.
        const int bits = ares_getsock(channel, sockets, ARES_GETSOCK_MAXNUM);
        pollfd fds[ARES_GETSOCK_MAXNUM];
        nfds_t count = 0;
        for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
            short events = 0;
            if (ARES_GETSOCK_READABLE(bits, i)) events |= POLLIN;
            if (ARES_GETSOCK_WRITABLE(bits, i)) events |= POLLOUT;
            if (events) fds[count++] = pollfd{sockets[i], events, 0};
        }
        timeval wait{};
        timeval* left = ares_timeout(channel, nullptr, &wait);
        // Rounds microseconds up, so poll does not wake just before the deadline: 1 s and 1 µs
        // gives 1001 ms. With no timer pending, it waits 1000 ms.
        const int ms = left ? static_cast<int>(left->tv_sec * 1000 + (left->tv_usec + 999) / 1000) : 1000;
        const int ready = ::poll(fds, count, ms);
        if (ready < 0 && errno == EINTR) continue;
        // On a poll timeout or error, processing with no sockets lets c-ares expire queries and
        // start its retries.
        if (ready <= 0) {
            ares_process_fd(channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);  // time-outs only
            continue;
        }
        for (nfds_t i = 0; i < count; ++i) {
            const short got = fds[i].revents;
            if (!got) continue;
            // An error or hang-up is passed as readable, so c-ares reads the socket and learns of
            // the failure.
            ares_process_fd(channel, (got & (POLLIN | POLLERR | POLLHUP)) ? fds[i].fd : ARES_SOCKET_BAD,
                            (got & POLLOUT) ? fds[i].fd : ARES_SOCKET_BAD);
        }
    }
}

// Fills the family, port (in network order) and address, and sets `length` to the size of the
// matching sockaddr type.
bool AsLiteral(const std::string& host, int port, Address& out) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out.storage);
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        out.length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
    if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        out.length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

}  // namespace

Resolution ResolveWithDns(const std::string& host, int port, const DnsSettings& settings) {
    Resolution out;
    const std::string failed = "Could not resolve host: " + host;
    // A literal returns with an empty error, without initialising the library or reading
    // resolv.conf.
    if (Address literal; AsLiteral(host, port, literal)) {
        out.addresses.push_back(literal);
        return out;
    }
    static std::once_flag initialised;
    // call_once runs the library's global setup once, even when callers resolve at the same time.
    std::call_once(initialised, [] { ares_library_init(ARES_LIB_INIT_ALL); });

    ares_options options{};
    int mask = ARES_OPT_UDP_PORT | ARES_OPT_TCP_PORT;
    // The same port is used for both UDP and TCP queries to every listed server.
    options.udp_port = options.tcp_port = static_cast<unsigned short>(settings.server_port);
    // A mutable copy, because `resolvconf_path` takes a non-const char pointer. An empty path
    // leaves c-ares to its own default.
    std::string resolv_conf = settings.resolv_conf;
    if (!resolv_conf.empty()) {
        options.resolvconf_path = resolv_conf.data();
        mask |= ARES_OPT_RESOLVCONF;
    }
    ares_channel channel = nullptr;
    // A channel that cannot be set up reports the same text as a name that does not resolve.
    if (ares_init_options(&channel, &options, mask) != ARES_SUCCESS) {
        out.error = failed;
        return out;
    }
    ares_addrinfo_hints hints{};
    // AF_UNSPEC asks for both A and AAAA answers; SOCK_STREAM keeps one node per address.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // A numeric service is never looked up in the services database.
    hints.ai_flags = ARES_AI_NUMERICSERV;
    const std::string service = std::to_string(port);
    Lookup lookup;
    // The callback gets a pointer into this frame, so the look-up must finish before the function
    // returns.
    ares_getaddrinfo(channel, host.c_str(), service.c_str(), &hints, Finished, &lookup);
    RunUntilDone(channel, lookup);

    if (lookup.status == ARES_SUCCESS && lookup.result) {
        for (ares_addrinfo_node* n = lookup.result->nodes; n; n = n->ai_next) {
            // A node larger than the storage is skipped rather than copied past its end.
            if (n->ai_addrlen > sizeof(sockaddr_storage)) continue;
            Address a;
            std::memcpy(&a.storage, n->ai_addr, n->ai_addrlen);
            a.length = n->ai_addrlen;
            out.addresses.push_back(a);
        }
    }
    // The answer is freed whatever the status was.
    if (lookup.result) ares_freeaddrinfo(lookup.result);
    ares_destroy(channel);
    // An error is reported even on a successful status when no node was usable.
    if (out.addresses.empty()) out.error = failed;
    return out;
}

}  // namespace transport
