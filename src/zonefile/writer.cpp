// The writer: every record is turned into its line parts and a sort key once,
// the lines are sorted by key, and the columns are aligned to the widest part.
#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

#include "zonefile/names.h"
#include "zonefile/zone_file.h"

namespace zonefile {

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

void AppendDecimal(std::string& out, unsigned char c) {
    out.push_back('\\');
    out.push_back(static_cast<char>('0' + c / 100));
    out.push_back(static_cast<char>('0' + c / 10 % 10));
    out.push_back(static_cast<char>('0' + c % 10));
}

// Text for a comment: nothing in it can end the line.
std::string CommentText(std::string_view s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f) {
            AppendDecimal(out, c);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

void AppendQuoted(std::string_view bytes, std::string& out) {
    out.push_back('"');
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20 || c >= 0x7f) {
            AppendDecimal(out, c);
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
}

void AppendNumberKey(int64_t v, std::string& key) {
    key.push_back(static_cast<char>((v >> 8) & 0xff));
    key.push_back(static_cast<char>(v & 0xff));
}

bool InRange(int64_t v, int64_t max) { return v >= 0 && v <= max; }

// A record taken apart for writing.
struct Line {
    std::string owner;  // relative to the origin, or absolute with its dot
    std::string ttl;
    std::string type;
    std::string data;
    std::string key;
    const char* problem = nullptr;  // why it is written as a comment
};

class Former {
public:
    explicit Former(std::string_view origin) {
        if (!names::ParseText(origin, origin_).ok) origin_.clear();
    }

    Line Form(const Record& r) {
        Line l;
        l.type = Upper(r.type);
        l.ttl = std::to_string(r.ttl);
        if (!IsServiceType(l.type)) {
            l.problem = "its type is not one this file can hold";
        } else if (!InRange(r.ttl, kMaxTtl)) {
            l.problem = "its TTL is out of range";
        } else {
            l.problem = Parts(r, l);
        }
        if (l.problem != nullptr) Fallback(r, l);
        return l;
    }

private:
    const char* Parts(const Record& r, Line& l) {
        owner_.clear();
        if (l.type == "SRV") {
            if (const char* p = SrvLabels(r)) return p;
        }
        const size_t labels = owner_.size();
        if (!names::ParseText(r.name, owner_).ok || owner_.size() > names::kMaxWire) return "its name is not valid";
        // The service may already hold the name with its SRV labels.
        if (labels > 0 && names::EqualIgnoringCase(std::string_view(owner_).substr(labels, labels),
                                                   std::string_view(owner_).substr(0, labels))) {
            owner_.erase(0, labels);
        }
        if (owner_.size() > names::kMaxWire) return "its name is too long";
        if (!origin_.empty() && names::IsUnder(owner_, origin_)) {
            if (owner_.size() == origin_.size()) {
                l.owner = "@";
            } else {
                names::AppendText(std::string_view(owner_).substr(0, owner_.size() - origin_.size()), l.owner);
            }
        } else {
            names::AppendText(owner_, l.owner);
            l.owner.push_back('.');
        }
        names::AppendSortKey(owner_, l.key);
        l.key.push_back('\0');
        l.key += l.type;
        l.key.push_back('\0');

        const std::string& t = l.type;
        if (t == "A" || t == "AAAA") {
            std::array<unsigned char, 16> bytes{};
            if (inet_pton(t == "A" ? AF_INET : AF_INET6, r.address.c_str(), bytes.data()) != 1) {
                return "its address is not valid";
            }
            l.data = r.address;
            l.key.append(reinterpret_cast<const char*>(bytes.data()), t == "A" ? 4 : 16);
        } else if (t == "TXT") {
            if (r.text.empty()) AppendQuoted({}, l.data);
            for (size_t at = 0; at < r.text.size(); at += 255) {
                if (at > 0) l.data.push_back(' ');
                AppendQuoted(std::string_view(r.text).substr(at, 255), l.data);
            }
            l.key += r.text;
        } else if (t == "MX") {
            if (!InRange(r.preference, 65535)) return "its preference is out of range";
            l.data = std::to_string(r.preference) + " ";
            AppendNumberKey(r.preference, l.key);
            if (!Target(r.target, l)) return "its exchange is not a valid name";
        } else if (t == "SRV") {
            if (!InRange(r.priority, 65535) || !InRange(r.weight, 65535) || !InRange(r.port, 65535)) {
                return "a number is out of range";
            }
            l.data = std::to_string(r.priority) + " " + std::to_string(r.weight) + " " + std::to_string(r.port) + " ";
            AppendNumberKey(r.priority, l.key);
            AppendNumberKey(r.weight, l.key);
            AppendNumberKey(r.port, l.key);
            if (!Target(r.target, l)) return "its target is not a valid name";
        } else if (!Target(r.target, l)) {
            return "its target is not a valid name";
        }
        return nullptr;
    }

    // Puts the _service._protocol labels in owner_.
    const char* SrvLabels(const Record& r) {
        std::string service, protocol;
        if (!names::ParseLabel(r.service, service)) return "its service is not valid";
        if (service[0] != '_') service.insert(service.begin(), '_');
        std::string_view p = r.protocol;
        if (!p.empty() && p[0] == '_') p.remove_prefix(1);
        if (!names::ParseLabel(p, protocol)) return "its protocol is not valid";
        protocol.insert(protocol.begin(), '_');
        if (service.size() > names::kMaxLabel || protocol.size() > names::kMaxLabel) return "its service is too long";
        owner_.push_back(static_cast<char>(service.size()));
        owner_ += service;
        owner_.push_back(static_cast<char>(protocol.size()));
        owner_ += protocol;
        return nullptr;
    }

    bool Target(const std::string& name, Line& l) {
        target_.clear();
        if (!names::ParseText(name, target_).ok) return false;
        names::AppendText(target_, l.data);
        l.data.push_back('.');
        names::AppendSortKey(target_, l.key);
        return true;
    }

    // What a comment shows of a record the file cannot hold, and where it sorts.
    void Fallback(const Record& r, Line& l) {
        l.owner = CommentText(r.name);
        l.type = CommentText(r.type);
        std::string data;
        if (l.type == "A" || l.type == "AAAA") {
            data = r.address;
        } else if (l.type == "MX") {
            data = std::to_string(r.preference) + " " + r.target;
        } else if (l.type == "SRV") {
            data = r.service + " " + r.protocol + " " + std::to_string(r.priority) + " " + std::to_string(r.weight) +
                   " " + std::to_string(r.port) + " " + r.target;
        } else if (l.type == "CNAME" || l.type == "PTR") {
            data = r.target;
        } else {
            data = r.text;
        }
        l.data = CommentText(data);
        l.key.clear();
        owner_.clear();
        if (names::ParseText(r.name, owner_).ok) {
            names::AppendSortKey(owner_, l.key);
        } else {
            l.key = r.name;
        }
        l.key.push_back('\0');
        l.key += l.type;
        l.key.push_back('\0');
        l.key += l.data;
    }

    std::string origin_, owner_, target_;
};

void Pad(std::string& out, size_t used, size_t width) {
    if (width > used) out.append(width - used, ' ');
}

std::string Plural(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

Written Write(const ZoneInfo& zone, std::span<const Record> records) {
    Former former(zone.name);
    std::vector<Line> lines;
    lines.reserve(records.size());
    for (const Record& r : records) lines.push_back(former.Form(r));

    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Line& x = lines[a];
        const Line& y = lines[b];
        if (x.key != y.key) return x.key < y.key;
        // Equal keys: records that differ only in what the key leaves out.
        return std::tie(x.ttl, x.owner, x.data, x.type) < std::tie(y.ttl, y.owner, y.data, y.type);
    });

    Written w;
    size_t owner_width = 0, ttl_width = 0, type_width = 0, bytes = 0;
    for (const Line& l : lines) {
        bytes += l.owner.size() + l.ttl.size() + l.type.size() + l.data.size() + 8;
        if (l.problem != nullptr) {
            ++w.comments;
            bytes += 64;
            continue;
        }
        ++w.records;
        owner_width = std::max(owner_width, l.owner.size());
        ttl_width = std::max(ttl_width, l.ttl.size());
        type_width = std::max(type_width, l.type.size());
    }

    std::string origin;
    std::string origin_wire;
    if (names::ParseText(zone.name, origin_wire).ok) names::AppendText(origin_wire, origin);
    std::string& out = w.text;
    out.reserve(bytes + 256);
    out += "; Zone " + (origin.empty() ? std::string(".") : origin) + " (id " + CommentText(zone.id) + ")\n";
    out += "; " + Plural(w.records, "record", "records");
    if (w.comments > 0) out += ", and " + Plural(w.comments, "record", "records") + " this file cannot hold, as comments";
    out += "\n$ORIGIN " + origin + ".\n";
    for (size_t i : order) {
        const Line& l = lines[i];
        if (l.problem != nullptr) {
            out += "; not written, ";
            out += l.problem;
            out += ": " + l.owner + " " + l.ttl + " " + l.type + " " + l.data + "\n";
            continue;
        }
        out += l.owner;
        Pad(out, l.owner.size(), owner_width);
        out.push_back(' ');
        out += l.ttl;
        Pad(out, l.ttl.size(), ttl_width);
        out += " IN ";
        out += l.type;
        Pad(out, l.type.size(), type_width);
        out.push_back(' ');
        out += l.data;
        out.push_back('\n');
    }
    return w;
}

std::string RecordLine(const Record& record, std::string_view origin) {
    Former former(origin);
    const Line l = former.Form(record);
    std::string out = l.owner + " " + l.ttl + " IN " + l.type + " " + l.data;
    return l.problem == nullptr ? out : "; " + out;
}

}  // namespace zonefile
