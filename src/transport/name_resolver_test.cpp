/*
 * Runs ResolveWithDns against a DNS server in this process on loopback, reached through a
 * resolv.conf written into a temporary folder. The server answers from a table, can make a name's
 * UDP answer merely truncated so the resolver must ask again over TCP, and counts its TCP
 * questions. The tests cover both families, the search list, an unknown name, a server that is
 * gone, and literals that need no server.
 */
#include "transport/name_resolver.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "platform/testsupport/temp_dir.h"

namespace transport {
namespace {

using platform::testsupport::TempDir;
using platform::testsupport::WriteAll;

// The record type numbers carried in a DNS question.
constexpr uint16_t kTypeA = 1, kTypeAAAA = 28;

// Address texts for each family, turned into bytes only when an answer is built.
struct Records {
    std::vector<std::string> v4, v6;
    bool truncated_over_udp = false;  // the UDP answer only says "truncated"
};

// A DNS server on 127.0.0.1, UDP and TCP on one port, answering A and AAAA
// questions from a table and NXDOMAIN for any other name.
class LocalDnsServer {
public:
    // Binding UDP to port 0 lets the system pick a free port, which getsockname then reads back.
    // TCP is bound to that same port, and `tcp_bound_` records whether binding and listening
    // worked, since the port may be taken for TCP. The serving thread starts last, once every
    // field is set.
    explicit LocalDnsServer(std::map<std::string, Records> zone) : zone_(std::move(zone)) {
        udp_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(udp_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(udp_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        tcp_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(tcp_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        tcp_bound_ = ::bind(tcp_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(tcp_, 4) == 0;
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve checks `stop_` at least every 20 ms, so join returns soon. The sockets close only
    // after the thread can no longer use them.
    ~LocalDnsServer() {
        stop_ = true;
        thread_.join();
        ::close(udp_);
        ::close(tcp_);
    }
    int port() const { return port_; }
    bool tcp_bound() const { return tcp_bound_; }
    int tcp_questions() const { return tcp_questions_; }

private:
    // Each UDP question is answered to its sender. A TCP connection is served until its client
    // closes before polling resumes, so only one TCP client is served at a time.
    void Serve() {
        while (!stop_) {
            pollfd fds[2] = {{udp_, POLLIN, 0}, {tcp_, POLLIN, 0}};
            if (::poll(fds, 2, 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                // A longer datagram is cut to 512 bytes by recvfrom.
                char buf[512];
                sockaddr_storage from{};
                socklen_t len = sizeof from;
                ssize_t n = ::recvfrom(udp_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
                if (n <= 0) continue;
                std::string answer = Answer(std::string(buf, static_cast<size_t>(n)), true);
                ::sendto(udp_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
            if (fds[1].revents & POLLIN) ServeTcp(::accept(tcp_, nullptr, nullptr));
        }
    }

    // Questions, each behind its two-byte length, until the client closes.
    void ServeTcp(int fd) {
        // A failed accept is ignored.
        if (fd < 0) return;
        for (;;) {
            unsigned char size[2];
            // MSG_WAITALL waits for the full count. A short read, as when the client closes, ends
            // the connection.
            if (::recv(fd, size, 2, MSG_WAITALL) != 2) break;
            // The length is big-endian: bytes 0x00 0x21 give a 33-byte question.
            std::string query(static_cast<size_t>(size[0] << 8 | size[1]), '\0');
            if (::recv(fd, query.data(), query.size(), MSG_WAITALL) != static_cast<ssize_t>(query.size())) break;
            ++tcp_questions_;
            std::string answer = Answer(query, false);
            // The answer goes back behind its own two-byte big-endian length.
            std::string framed{static_cast<char>(answer.size() >> 8), static_cast<char>(answer.size() & 0xff)};
            framed += answer;
            ::send(fd, framed.data(), framed.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }

    // Builds the reply to one raw query; `udp` selects whether truncation applies. A query shorter
    // than the 12-byte header, or with no room for type and class, gets an empty reply.
    std::string Answer(const std::string& query, bool udp) const {
        if (query.size() < 12) return {};
        // The question: labels, then its type and class.
        size_t at = 12;
        std::string name;
        // Length-prefixed labels are joined with dots: 3 "api", 9 "quillmere", 4 "test", then 0
        // gives "api.quillmere.test".
        while (at < query.size() && query[at] != 0) {
            size_t n = static_cast<unsigned char>(query[at]);
            if (!name.empty()) name += '.';
            name += query.substr(at + 1, n);
            at += n + 1;
        }
        // Steps over the zero byte that ends the name.
        at += 1;
        if (at + 4 > query.size()) return {};
        const uint16_t type = static_cast<uint16_t>(static_cast<unsigned char>(query[at]) << 8 |
                                                    static_cast<unsigned char>(query[at + 1]));
        // The question section, that is the name, type and class, is echoed unchanged in the
        // reply.
        const std::string question = query.substr(12, at + 4 - 12);

        std::vector<std::string> rdata;
        auto found = zone_.find(name);
        unsigned flags = 0x8180;  // an answer, recursion desired and available
        if (found == zone_.end()) {
            flags |= 3;  // NXDOMAIN
        } else if (udp && found->second.truncated_over_udp) {
            flags |= 0x0200;
        } else {
            // A type other than A or AAAA gets a reply with no error and zero answers.
            for (const auto& text : type == kTypeA ? found->second.v4 : type == kTypeAAAA ? found->second.v6
                                                                                          : std::vector<std::string>{}) {
                unsigned char bytes[16];
                ::inet_pton(type == kTypeA ? AF_INET : AF_INET6, text.c_str(), bytes);
                rdata.emplace_back(reinterpret_cast<char*>(bytes), type == kTypeA ? 4 : 16);
            }
        }
        auto u16 = [](unsigned v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xff)}; };
        // Header: the query's ID, the flags, one question, the answer count, and zero authority
        // and additional records.
        std::string out = query.substr(0, 2) + u16(flags) + u16(1) + u16(static_cast<unsigned>(rdata.size())) +
                          u16(0) + u16(0) + question;
        for (const auto& r : rdata) {
            // The name as a pointer to the question's, type, class IN, TTL 60.
            out += u16(0xc00c) + u16(type) + u16(1) + u16(0) + u16(60) + u16(static_cast<unsigned>(r.size())) + r;
        }
        return out;
    }

    std::map<std::string, Records> zone_;
    int udp_ = -1, tcp_ = -1, port_ = 0;
    bool tcp_bound_ = false;
    // Atomic because the test thread and the serving thread share these two values: `stop_` is
    // written by the test, and `tcp_questions_` is written by the server.
    std::atomic<bool> stop_{false};
    std::atomic<int> tcp_questions_{0};
    std::thread thread_;
};

// Collects the text of each address, checking along the way that its port and length match its
// family. The set drops order and merges duplicates.
std::set<std::string> Texts(const Resolution& r, int port) {
    std::set<std::string> out;
    for (const Address& a : r.addresses) {
        char text[INET6_ADDRSTRLEN] = "";
        if (reinterpret_cast<const sockaddr*>(a.storage)->sa_family == AF_INET) {
            auto* v4 = reinterpret_cast<const sockaddr_in*>(a.storage);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            EXPECT_EQ(ntohs(v4->sin_port), port);
            EXPECT_EQ(a.length, sizeof(sockaddr_in));
        } else {
            auto* v6 = reinterpret_cast<const sockaddr_in6*>(a.storage);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            EXPECT_EQ(ntohs(v6->sin6_port), port);
            EXPECT_EQ(a.length, sizeof(sockaddr_in6));
        }
        out.insert(text);
    }
    return out;
}

class NameResolverTest : public ::testing::Test {
protected:
    // Each server gets one try with a 1 s timeout, so failing look-ups end quickly. `extra` adds
    // lines such as a search list.
    DnsSettings Settings(const LocalDnsServer& server, const std::string& extra = "") {
        WriteAll(dir_ / "resolv.conf", "nameserver 127.0.0.1\n" + extra + "options timeout:1 attempts:1\n");
        return {dir_ / "resolv.conf", server.port()};
    }
    TempDir dir_{"qm-resolver"};
};

TEST_F(NameResolverTest, AsksTheServersOfResolvConfForBothFamilies) {
    LocalDnsServer server({
        {"api.quillmere.test", {{"192.0.2.7", "192.0.2.8"}, {"2001:db8::7"}}},
        {"v4only.quillmere.test", {{"192.0.2.9"}, {}}},
        {"big.quillmere.test", {{"192.0.2.10"}, {"2001:db8::10"}, true}},
        {"short.corp.test", {{"192.0.2.11"}, {}}},
    });
    // Without TCP the truncated name could never resolve, so the test stops here.
    ASSERT_TRUE(server.tcp_bound());
    const DnsSettings settings = Settings(server, "search corp.test\n");
    // "short" has no dot, so the resolver appends the search domain and asks for
    // "short.corp.test".
    struct Case { const char* host; std::set<std::string> addresses; } cases[] = {
        {"api.quillmere.test", {"192.0.2.7", "192.0.2.8", "2001:db8::7"}},
        {"v4only.quillmere.test", {"192.0.2.9"}},
        {"big.quillmere.test", {"192.0.2.10", "2001:db8::10"}},  // again over TCP
        {"short", {"192.0.2.11"}},                                // through the search list
    };
    for (const auto& c : cases) {
        Resolution r = ResolveWithDns(c.host, 8443, settings);
        EXPECT_EQ(r.error, "") << c.host;
        EXPECT_EQ(Texts(r, 8443), c.addresses) << c.host;
    }
    // Proves that the truncated UDP answer was followed by a question over TCP.
    EXPECT_GT(server.tcp_questions(), 0);
}

TEST_F(NameResolverTest, AnUnknownNameOrAnAbsentServerIsAClearError) {
    LocalDnsServer server({});
    // An empty zone answers NXDOMAIN, which is reported with the host in the text.
    Resolution r = ResolveWithDns("missing.quillmere.test", 443, Settings(server));
    EXPECT_TRUE(r.addresses.empty());
    EXPECT_EQ(r.error, "Could not resolve host: missing.quillmere.test");

    // Nothing listens on the port any more: the refusal ends the look-up at once.
    DnsSettings gone;
    {
        // The server closes at the end of this scope, while the resolv.conf written for it still
        // names its port.
        LocalDnsServer closed({});
        gone = Settings(closed);
    }
    r = ResolveWithDns("api.quillmere.test", 443, gone);
    EXPECT_TRUE(r.addresses.empty());
    EXPECT_EQ(r.error, "Could not resolve host: api.quillmere.test");
}

TEST_F(NameResolverTest, AddressLiteralsNeedNoServer) {
    // A resolv.conf that does not exist and port 1: any DNS attempt would fail, so success shows
    // that no look-up happened.
    DnsSettings none{dir_ / "no-resolv.conf", 1};
    EXPECT_EQ(Texts(ResolveWithDns("127.0.0.1", 443, none), 443), std::set<std::string>{"127.0.0.1"});
    EXPECT_EQ(Texts(ResolveWithDns("::1", 80, none), 80), std::set<std::string>{"::1"});
}

}  // namespace
}  // namespace transport
