// The writer: every record is turned at once into its line parts and a sort
// key, kept in large blocks; the lines are sorted by key and the columns
// aligned to the widest part.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <tuple>

#include "zonefile/addresses.h"
#include "zonefile/names.h"
#include "zonefile/zone_file.h"

namespace zonefile {

namespace {

// Writes a three-digit decimal escape, such as 0x01 as "\001" and 0xff as "\255".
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
        // Control bytes, newline among them, and bytes 0x7f and above become \DDD. Quotes and
        // backslashes pass through unchanged.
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
        // Quote and backslash get a backslash, so a"b is written as "a\"b".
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

// Two bytes, big-endian, so comparing bytes orders numbers numerically. For example, 10 gives 00
// 0A and 256 gives 01 00, so 10 sorts first. Callers range-check to 0..65535 first.
void AppendNumberKey(int64_t v, std::string& key) {
    key.push_back(static_cast<char>((v >> 8) & 0xff));
    key.push_back(static_cast<char>(v & 0xff));
}

// Inclusive at both ends.
bool InRange(int64_t v, int64_t max) { return v >= 0 && v <= max; }

// Bytes in a key: 0 ends a part, so bytes 0 and 1 are written as two bytes
// that still order below every other byte.
void AppendBytesKey(std::string_view bytes, std::string& key) {
    for (char c : bytes) {
        // Byte 0 becomes \1\0 and byte 1 becomes \1\1. A lone \0 terminator therefore sorts below
        // any continuation, so "ab" sorts before "abc".
        if (static_cast<unsigned char>(c) <= 1) key.push_back('\1');
        key.push_back(c);
    }
    key.push_back('\0');
}

void AppendNumber(int64_t v, std::string& out) {
    std::array<char, 24> buf{};
    // 24 chars hold any int64_t, sign included.
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr;
    out.append(buf.data(), static_cast<size_t>(end - buf.data()));
}

// A record taken apart for writing. One is reused for every record, so
// forming a line allocates nothing once the buffers have grown.
struct Line {
    std::string owner;  // relative to the origin, or absolute with its dot
    // Decimal text of the TTL, kept even when it is out of range.
    std::string ttl;
    std::string type;
    std::string data;
    // Orders lines: owner as DNS orders names, type, then data, each part
    // ending in a 0 byte.
    std::string key;
    // Null for a line written as a record; otherwise a string literal.
    const char* problem = nullptr;  // why it is written as a comment
};

// Holds the origin's wire form, plus scratch buffers for the owner and target that are reused for
// every record.
class Former {
public:
    explicit Former(std::string_view origin) {
        // An origin that fails to parse is cleared, so every owner is then written absolute.
        if (!names::ParseText(origin, origin_).ok) origin_.clear();
    }

    void Form(const Record& r, Line& l) {
        l.owner.clear();
        l.ttl.clear();
        l.data.clear();
        l.key.clear();
        // Upper-cased before IsServiceType, so "mx" is accepted.
        l.type.assign(r.type);
        for (char& c : l.type) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        AppendNumber(r.ttl, l.ttl);
        if (!IsServiceType(l.type)) {
            l.problem = "its type is not one this file can hold";
        } else if (!InRange(r.ttl, kMaxTtl)) {
            l.problem = "its TTL is out of range";
        } else {
            l.problem = Parts(r, l);
        }
        // Fallback replaces the owner, type, data and key, but keeps the TTL text set above.
        if (l.problem != nullptr) Fallback(r, l);
    }

private:
    const char* Parts(const Record& r, Line& l) {
        owner_.clear();
        if (l.type == "SRV") {
            // The SRV labels go first in owner_, and ParseText then appends the name's wire form
            // after them.
            if (const char* p = SrvLabels(r)) return p;
        }
        const size_t labels = owner_.size();
        if (!names::ParseText(r.name, owner_).ok || owner_.size() > names::kMaxWire) return "its name is not valid";
        // The service may already hold the name with its SRV labels.
        if (labels > 0 && names::EqualIgnoringCase(std::string_view(owner_).substr(labels, labels),
                                                   std::string_view(owner_).substr(0, labels))) {
            // If the name already begins with the same labels (compared ignoring case, length
            // bytes included, so only whole labels match), the leading copy is dropped. This keeps
            // "_xmpp._tcp.chat.example.com" from getting its labels twice.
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
        // The key is the owner's sort key, 0, the type, 0, the type's data and a final 0.
        names::AppendSortKey(owner_, l.key);
        l.key.push_back('\0');
        l.key += l.type;
        l.key.push_back('\0');

        const std::string& t = l.type;
        if (t == "A" || t == "AAAA") {
            std::array<unsigned char, 16> bytes{};
            if (!addresses::Parse(t == "A", r.address, bytes)) {
                return "its address is not valid";
            }
            // The data keeps the caller's text, but the key uses the parsed bytes. Differently
            // written forms of one address therefore get equal keys.
            l.data = r.address;
            l.key.append(reinterpret_cast<const char*>(bytes.data()), t == "A" ? 4 : 16);
        } else if (t == "TXT") {
            // An empty text still writes "", so the line has data.
            if (r.text.empty()) AppendQuoted({}, l.data);
            // Splits into strings of at most 255 bytes before escaping, so an escape is never cut.
            // For example, 300 bytes give strings of 255 and 45. The key uses the whole text.
            for (size_t at = 0; at < r.text.size(); at += 255) {
                if (at > 0) l.data.push_back(' ');
                AppendQuoted(std::string_view(r.text).substr(at, 255), l.data);
            }
            AppendBytesKey(r.text, l.key);
        } else if (t == "MX") {
            if (!InRange(r.preference, 65535)) return "its preference is out of range";
            AppendNumber(r.preference, l.data);
            l.data.push_back(' ');
            // A numeric key makes preference 5 sort before 10, where text order would put "10"
            // first.
            AppendNumberKey(r.preference, l.key);
            if (!Target(r.target, l)) return "its exchange is not a valid name";
        } else if (t == "SRV") {
            if (!InRange(r.priority, 65535) || !InRange(r.weight, 65535) || !InRange(r.port, 65535)) {
                return "a number is out of range";
            }
            // Priority, weight and port, in this order, are written into both the data and the
            // key.
            for (int64_t v : {r.priority, r.weight, r.port}) {
                AppendNumber(v, l.data);
                l.data.push_back(' ');
                AppendNumberKey(v, l.key);
            }
            if (!Target(r.target, l)) return "its target is not a valid name";
        } else if (!Target(r.target, l)) {
            return "its target is not a valid name";
        }
        l.key.push_back('\0');
        return nullptr;
    }

    // Puts the _service._protocol labels in owner_.
    const char* SrvLabels(const Record& r) {
        std::string service, protocol;
        if (!names::ParseLabel(r.service, service)) return "its service is not valid";
        // The service is accepted with or without its underscore.
        if (service[0] != '_') service.insert(service.begin(), '_');
        std::string_view p = r.protocol;
        if (!p.empty() && p[0] == '_') p.remove_prefix(1);
        if (!names::ParseLabel(p, protocol)) return "its protocol is not valid";
        // The protocol is stripped of one underscore and given one back, so "tcp" and "_tcp" both
        // become "_tcp". The length check below counts that underscore.
        protocol.insert(protocol.begin(), '_');
        if (service.size() > names::kMaxLabel || protocol.size() > names::kMaxLabel) return "its service is too long";
        // Wire form: a length byte, then the label's bytes.
        owner_.push_back(static_cast<char>(service.size()));
        owner_ += service;
        owner_.push_back(static_cast<char>(protocol.size()));
        owner_ += protocol;
        return nullptr;
    }

    bool Target(const std::string& name, Line& l) {
        target_.clear();
        if (!names::ParseText(name, target_).ok) return false;
        // Targets are always written absolute, with a trailing dot.
        names::AppendText(target_, l.data);
        l.data.push_back('.');
        names::AppendSortKey(target_, l.key);
        l.key.push_back('\0');
        return true;
    }

    // What a comment shows of a record the file cannot hold, and where it sorts.
    void Fallback(const Record& r, Line& l) {
        // Shows the raw fields, escaped so the comment stays on one line. Which fields are shown
        // depends on the type as the record gives it.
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
        // A name that parses sorts in DNS order among the written records; otherwise it sorts by
        // its escaped text.
        if (names::ParseText(r.name, owner_).ok) {
            names::AppendSortKey(owner_, l.key);
        } else {
            l.key = l.owner;
        }
        l.key.push_back('\0');
        l.key += l.type;
        l.key.push_back('\0');
    }

    std::string origin_, owner_, target_;
};

void Pad(std::string& out, size_t used, size_t width) {
    // Does nothing when the part already fills the width.
    if (width > used) out.append(width - used, ' ');
}

// Gives "1 record" or "3 records".
std::string Plural(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Where a line's parts are kept until the file is put together: large
// blocks, so a part costs no allocation of its own and never moves.
class Arena {
public:
    // Returns size bytes in one piece. If the current block has too little left, a new block of at
    // least 1 MiB is started and the rest of the old one goes unused. A larger request gets a
    // block of exactly its size. Blocks are never freed or moved before the arena goes, so the
    // pointers stay valid.
    char* Take(size_t size) {
        if (size > left_) {
            const size_t block = std::max(size, kBlock);
            blocks_.push_back(std::make_unique<char[]>(block));
            next_ = blocks_.back().get();
            left_ = block;
        }
        char* at = next_;
        next_ += size;
        left_ -= size;
        return at;
    }

private:
    static constexpr size_t kBlock = size_t{1} << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};

// A formed line in the arena: its key, owner, TTL, type and data in a row.
struct Stored {
    const char* at;
    // Lengths of the parts, which lie in this order from at. Each view starts at the sum of the
    // lengths before it.
    uint32_t key, owner, ttl, type, data;
    const char* problem;

    std::string_view Key() const { return {at, key}; }
    std::string_view Owner() const { return {at + key, owner}; }
    std::string_view Ttl() const { return {at + key + owner, ttl}; }
    std::string_view Type() const { return {at + key + owner + ttl, type}; }
    std::string_view Data() const { return {at + key + owner + ttl + type, data}; }
};

}  // namespace

struct Writer::State {
    explicit State(const ZoneInfo& z) : zone(z), former(z.name) {}
    ZoneInfo zone;
    Former former;
    Line line;
    Arena arena;
    std::vector<Stored> lines;
    // The widths come only from written records, since comments are not aligned. bytes estimates
    // the output size for the reserve in Finish.
    size_t owner_width = 0, ttl_width = 0, type_width = 0, bytes = 0, records = 0, comments = 0;
};

Writer::Writer(const ZoneInfo& zone) : state_(std::make_unique<State>(zone)) {}
Writer::~Writer() = default;

void Writer::Add(const Record& record) {
    State& s = *state_;
    Line& l = s.line;
    s.former.Form(record, l);
    // Form fills the one shared Line. Its parts are then copied into the arena, because the next
    // Add overwrites that Line.
    const std::string_view parts[] = {l.key, l.owner, l.ttl, l.type, l.data};
    size_t size = 0;
    for (auto p : parts) size += p.size();
    char* at = s.arena.Take(size);
    char* to = at;
    for (auto p : parts) {
        std::memcpy(to, p.data(), p.size());
        to += p.size();
    }
    auto len = [](const std::string& part) { return static_cast<uint32_t>(part.size()); };
    s.lines.push_back({at, len(l.key), len(l.owner), len(l.ttl), len(l.type), len(l.data), l.problem});
    // The key is not written out. The 8 covers the spaces, " IN " and the newline.
    s.bytes += size - l.key.size() + 8;
    if (l.problem != nullptr) {
        ++s.comments;
        // Room for the "; not written, " prefix and the problem text.
        s.bytes += 64;
        return;
    }
    ++s.records;
    s.owner_width = std::max(s.owner_width, l.owner.size());
    s.ttl_width = std::max(s.ttl_width, l.ttl.size());
    s.type_width = std::max(s.type_width, l.type.size());
}

Written Writer::Finish() {
    State& s = *state_;
    // Equal keys fall back to TTL, owner, data and type. This gives a total order, so the unstable
    // sort still yields the same output every time, for example for records that differ only in
    // TTL.
    auto before = [](const Stored& a, const Stored& b) {
        if (const int order = a.Key().compare(b.Key()); order != 0) return order < 0;
        // Equal keys: records that differ only in what the key leaves out.
        return std::tuple(a.Ttl(), a.Owner(), a.Data(), a.Type()) < std::tuple(b.Ttl(), b.Owner(), b.Data(), b.Type());
    };
    // A service that lists a zone in name order costs one pass, not a sort.
    if (!std::is_sorted(s.lines.begin(), s.lines.end(), before)) std::sort(s.lines.begin(), s.lines.end(), before);

    Written w;
    w.records = s.records;
    w.comments = s.comments;
    std::string origin;
    std::string origin_wire;
    // origin stays empty if the zone name does not parse, and the header then shows "." and
    // "$ORIGIN .".
    if (names::ParseText(s.zone.name, origin_wire).ok) names::AppendText(origin_wire, origin);
    std::string& out = w.text;
    // Adds room for padding to each width, so the appends rarely reallocate.
    out.reserve(s.bytes + s.lines.size() * (s.owner_width + s.ttl_width + s.type_width) + 256);
    // The id goes through CommentText, so it cannot break the header line.
    out += "; Zone " + (origin.empty() ? std::string(".") : origin) + " (id " + CommentText(s.zone.id) + ")\n";
    out += "; " + Plural(w.records, "record", "records");
    if (w.comments > 0) out += ", and " + Plural(w.comments, "record", "records") + " this file cannot hold, as comments";
    out += "\n$ORIGIN " + origin + ".\n";
    for (const Stored& l : s.lines) {
        // Comment lines are written unpadded, with the reason first.
        if (l.problem != nullptr) {
            out += "; not written, ";
            out += l.problem;
            out += ": ";
            out += l.Owner();
            out += ' ';
            out += l.Ttl();
            out += ' ';
            out += l.Type();
            out += ' ';
            out += l.Data();
            out += '\n';
            continue;
        }
        out += l.Owner();
        Pad(out, l.owner, s.owner_width);
        out.push_back(' ');
        out += l.Ttl();
        Pad(out, l.ttl, s.ttl_width);
        out += " IN ";
        out += l.Type();
        Pad(out, l.type, s.type_width);
        out.push_back(' ');
        out += l.Data();
        out.push_back('\n');
    }
    // Replaces the state with a fresh one for the same zone, which frees the arena and lets the
    // writer take a new set of records. s is not used after this.
    state_ = std::make_unique<State>(s.zone);
    return w;
}

Written Write(const ZoneInfo& zone, std::span<const Record> records) {
    Writer writer(zone);
    for (const Record& r : records) writer.Add(r);
    // All records are added first; Finish then sorts them and builds the text.
    return writer.Finish();
}

// One line with single spaces and no alignment, made with its own Former. A record the file cannot
// hold comes back behind "; ", without its reason.
std::string RecordLine(const Record& record, std::string_view origin) {
    Former former(origin);
    Line l;
    former.Form(record, l);
    std::string out = l.owner + " " + l.ttl + " IN " + l.type + " " + l.data;
    return l.problem == nullptr ? out : "; " + out;
}

}  // namespace zonefile
