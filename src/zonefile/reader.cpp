// The reader: a lexer that cuts the text into logical lines of tokens (views
// into the text, so nothing is copied per character), and a parser that turns
// each line into a record, a directive or a skipped line.

#include <algorithm>
#include <array>
#include <optional>

#include "zonefile/addresses.h"
#include "zonefile/names.h"
#include "zonefile/zone_file.h"

namespace zonefile {

namespace {

// A token is a view into the text being read, so that text must outlive every token. Quoted tokens
// exclude their quotes and keep their escapes undecoded, and `line` and `column` count from 1 for
// error messages.
struct Token {
    std::string_view text;
    bool quoted = false;
    size_t line = 0;
    size_t column = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Text safe to quote in a message: control and non-ASCII bytes as \DDD.
std::string Shown(std::string_view s) {
    std::string out;
    // Only the first 80 bytes are shown, with "..." marking the cut; unlike label text, a space
    // shows as it is.
    for (char ch : s.substr(0, 80)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f) {
            out += '\\';
            out += static_cast<char>('0' + c / 100);
            out += static_cast<char>('0' + c / 10 % 10);
            out += static_cast<char>('0' + c % 10);
        } else {
            out += ch;
        }
    }
    if (s.size() > 80) out += "...";
    return out;
}

// A name's text; the root, which has no labels, is ".".
void AppendName(std::string_view wire, std::string& out) {
    if (wire.empty()) {
        out += '.';
    } else {
        names::AppendText(wire, out);
    }
}

class Lexer {
public:
    // When the text opens with these three bytes they are skipped, and `line_start_` moves past
    // them so a name right after them still sits in column 1 and counts as an owner.
    explicit Lexer(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = line_start_ = 3;
    }

    // The next logical line (one line, or several joined by parentheses).
    // False at the end of the text or on an error (then `error` is set).
    bool Next(std::vector<Token>& tokens) {
        tokens.clear();
        // `depth` counts open parentheses, and while it is above zero a newline does not end the
        // logical line.
        int depth = 0;
        // `open` keeps the outermost '(' so that an unclosed one is reported where it began.
        Token open;
        const size_t n = text_.size();
        while (pos_ < n) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++pos_;
                ++line_;
                line_start_ = pos_;
                // Blank and comment-only lines produce no logical line, and reading goes on.
                if (depth == 0 && !tokens.empty()) return true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
                continue;
            }
            if (c == ';') {
                while (pos_ < n && text_[pos_] != '\n') ++pos_;
                continue;
            }
            Token t;
            t.line = line_;
            // Columns are 1-based byte offsets from the line start, so a tab counts as one.
            t.column = pos_ - line_start_ + 1;
            // Parentheses make no token and only join lines, so "@ IN SOA ns mail (" with its
            // numbers on later lines is one logical line.
            if (c == '(') {
                if (depth == 0) open = t;
                ++depth;
                ++pos_;
                continue;
            }
            if (c == ')') {
                if (depth == 0) return Fail(t, "')' without '('");
                --depth;
                ++pos_;
                continue;
            }
            if (c == '"') {
                const size_t start = ++pos_;
                for (;;) {
                    // A quoted string must close on its own line, and a backslash escapes the next
                    // byte, so \" does not end it.
                    if (pos_ >= n || text_[pos_] == '\n') return Fail(t, "quoted string not closed on its line");
                    if (text_[pos_] == '\\' && pos_ + 1 < n && text_[pos_ + 1] != '\n') {
                        pos_ += 2;
                        continue;
                    }
                    if (text_[pos_] == '"') break;
                    ++pos_;
                }
                t.text = text_.substr(start, pos_ - start);
                t.quoted = true;
                ++pos_;
            } else {
                const size_t start = pos_;
                while (pos_ < n) {
                    const char d = text_[pos_];
                    if (d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == ';' || d == '(' || d == ')' ||
                        d == '"') {
                        break;
                    }
                    pos_ += d == '\\' && pos_ + 1 < n && text_[pos_ + 1] != '\n' ? 2 : 1;
                }
                t.text = text_.substr(start, pos_ - start);
            }
            tokens.push_back(t);
        }
        // At the end of the text the last line counts even without a final newline.
        if (depth > 0) return Fail(open, "'(' not closed");
        return !tokens.empty();
    }

    const std::optional<Token>& error_at() const { return error_at_; }
    const std::string& error() const { return error_; }

private:
    bool Fail(const Token& at, std::string message) {
        error_at_ = at;
        error_ = std::move(message);
        // Jumping to the end makes every later Next return false, which ends Run's loop.
        pos_ = text_.size();
        return false;
    }

    std::string_view text_;
    size_t pos_ = 0;
    // Lines count from 1, and `line_start_` is the offset of the current line's first byte.
    size_t line_ = 1;
    size_t line_start_ = 0;
    std::optional<Token> error_at_;
    std::string error_;
};

class Parser {
public:
    Parser(std::string_view text, const ReadOptions& options) : text_(text), lexer_(text), options_(options) {}

    // Reads the whole text in one pass: each logical line goes to Line, the first line that
    // returns false stops the read, and any lexer failure is recorded last.
    ReadResult Run() {
        // The caller's zone name serves both as the first origin and as the zone that owners must
        // lie under.
        if (!options_.origin.empty()) {
            if (!names::ParseText(options_.origin, origin_).ok) {
                // Line and column 0 mark an error in the options rather than in the text.
                result_.errors.push_back({options_.file_name, 0, 0, "the zone name '" + Shown(options_.origin) +
                                                                        "' is not a valid domain name"});
                return std::move(result_);
            }
            zone_ = origin_;
            have_origin_ = have_zone_ = true;
        }
        // One record a line at most: reserving for the lines spares the
        // copies of a growing vector, which would double the peak memory of a
        // large zone. Pages reserved and never used cost no memory.
        const size_t lines = static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1;
        // The cap of 2^20 bounds what a text with a huge line count reserves up front.
        result_.records.reserve(std::min<size_t>(lines, size_t{1} << 20));
        std::vector<Token> tokens;
        tokens.reserve(16);
        while (lexer_.Next(tokens)) {
            // Line returns false only for errors that end the read, while unsupported types and
            // skipped lines return true.
            if (!Line(tokens)) return std::move(result_);
        }
        // A lexer failure ends its Next with false, so its error comes after those of earlier
        // lines.
        if (lexer_.error_at()) Error(*lexer_.error_at(), lexer_.error());
        return std::move(result_);
    }

private:
    // Fail records the error and tells the caller to stop, while Error records it and lets reading
    // carry on.
    bool Fail(const Token& at, std::string message) {
        Error(at, std::move(message));
        return false;
    }
    void Error(const Token& at, std::string message) {
        result_.errors.push_back({options_.file_name, at.line, at.column, std::move(message)});
    }

    // Splits a logical line into owner, TTL and class, type and data, then keeps, skips or refuses
    // it. `toks` is never empty, because Next returns true only with tokens.
    bool Line(const std::vector<Token>& toks) {
        const Token& first = toks[0];
        // Only an unquoted token in column 1 that starts with '$' is a directive, and an unquoted
        // token always holds at least one byte, so text[0] exists.
        if (!first.quoted && first.column == 1 && first.text[0] == '$') return Directive(toks);
        size_t i = 0;
        // A token in column 1 is an owner name, and an indented line reuses the previous owner.
        if (first.column == 1) {
            if (first.quoted) return Fail(first, "an owner name cannot be quoted");
            owner_.clear();
            if (!Name(first, owner_)) return false;
            // Until a zone is known, from the origin option or a first $ORIGIN, every owner counts
            // as inside.
            owner_outside_ = have_zone_ && !names::IsUnder(owner_, zone_);
            // Either option lets the line through, and whether it is kept or skipped is decided
            // once the type is read.
            if (owner_outside_ && !options_.keep_outside_zone && !options_.skip_unsupported) {
                return Fail(first, "the name '" + Shown(first.text) + "' is outside the zone '" + ZoneText() + "'");
            }
            have_owner_ = true;
            i = 1;
        } else if (!have_owner_) {
            return Fail(first, "the first record has no owner name");
        }

        std::optional<int64_t> ttl;
        bool have_class = false;
        // TTL and class may come in either order before the type, and a token starting with a
        // digit is taken as the TTL.
        for (; i < toks.size() && !toks[i].quoted; ++i) {
            const std::string_view t = toks[i].text;
            if (IsDigit(t[0])) {
                if (ttl) return Fail(toks[i], "a second TTL '" + Shown(t) + "'");
                int64_t v = 0;
                if (!Ttl(toks[i], v)) return false;
                ttl = v;
            } else if (names::EqualIgnoringCase(t, "IN")) {
                if (have_class) return Fail(toks[i], "a second class");
                have_class = true;
            } else if (IsOtherClass(t)) {
                return Fail(toks[i], "the class '" + Shown(t) + "' is not supported: only IN");
            } else {
                break;
            }
        }
        if (i >= toks.size()) return Fail(toks.back(), "a record type is missing");
        const Token& type_tok = toks[i++];
        if (type_tok.quoted || !IsTypeWord(type_tok.text)) {
            return Fail(type_tok, "'" + Shown(type_tok.text) + "' is not a record type");
        }
        const std::string type = Upper(type_tok.text);
        const std::span<const Token> data(toks.data() + i, toks.size() - i);
        // Outside-zone lines are skipped before their data is read, so a bad field there raises no
        // error.
        if (owner_outside_ && !options_.keep_outside_zone) {
            Skipped s{first.line, type, false, true, {}};
            AppendName(owner_, s.name);
            result_.skipped.push_back(std::move(s));
            return true;
        }
        // A TTL on the line, else $TTL, else the last TTL given (RFC 1035).
        if (ttl) last_ttl_ = ttl;
        // dollar_ttl_ is never unset once given, so the last explicit TTL matters only before the
        // first $TTL or SOA minimum.
        const std::optional<int64_t> known = ttl ? ttl : dollar_ttl_ ? dollar_ttl_ : last_ttl_;

        if (type == "SOA" || type == "NS") {
            if (!ServerData(first, type_tok, data, known.has_value())) return false;
            // SOA and NS lines are checked and then listed as skipped, and are never kept.
            result_.skipped.push_back({first.line, type, false, false, {}});
            return true;
        }
        if (!IsServiceType(type)) {
            if (options_.skip_unsupported) {
                result_.skipped.push_back({first.line, type, true, false, {}});
            } else {
                // The error is recorded without stopping, so later lines are still read and
                // checked.
                Error(type_tok, "the record type " + type + " is not supported");
            }
            return true;
        }

        Record r;
        r.type = type;
        // With no TTL known, default_ttl stands in until an SOA minimum replaces it through
        // `untimed_`.
        r.ttl = known ? *known : options_.default_ttl;
        r.line = first.line;
        if (!Data(type_tok, data, r)) return false;
        if (!Owner(first, r)) return false;
        if (!known) untimed_.push_back(result_.records.size());
        // soa_ttl is set whenever ttl_from_soa_ is, so this counts each record after the SOA that
        // took its minimum.
        if (!ttl && ttl_from_soa_) ++result_.soa_ttl->records;
        result_.records.push_back(std::move(r));
        return true;
    }

    // SOA and NS are the service's own, so they are not kept, but a line
    // that is not one is an error as elsewhere. With no TTL known yet, the
    // SOA's minimum becomes the TTL of every record without one, as other
    // servers do; records read before the SOA take it too.
    bool ServerData(const Token& first, const Token& type_tok, std::span<const Token> data, bool ttl_known) {
        // This runs first, so a quoted field in either type is reported before any wrong field
        // count.
        for (const Token& tok : data) {
            if (tok.quoted) return Fail(tok, "a quoted string in an " + Upper(type_tok.text) + " record");
        }
        if (Upper(type_tok.text) == "NS") {
            if (data.size() != 1) return FieldCount(type_tok, data, 1, "NS", "a domain name");
            scratch_.clear();
            // The target is parsed only to check it, and scratch_ is then discarded.
            return Name(data[0], scratch_);
        }
        if (data.size() != 7) {
            return FieldCount(type_tok, data, 7, "SOA",
                              "a primary server, a mailbox, a serial, a refresh, a retry, an expiry and a minimum");
        }
        // One outside the zone (kept for the check) is not this zone's SOA.
        if (have_zone_ && !owner_outside_ && !names::EqualIgnoringCase(owner_, zone_)) {
            return Fail(first, "an SOA record must be at the zone's apex");
        }
        for (size_t k = 0; k < 2; ++k) {
            scratch_.clear();
            if (!Name(data[k], scratch_)) return false;
        }
        int64_t serial = 0;
        // The serial is an unsigned 32-bit number, from 0 to 4294967295.
        if (!Number(data[2], 4294967295, "serial", serial)) return false;
        int64_t minimum = 0;
        // Refresh, retry, expiry and minimum use TTL syntax, and each parse overwrites `minimum`,
        // so the minimum field's value is what remains.
        for (size_t k = 3; k < 7; ++k) {
            if (!Ttl(data[k], minimum)) return false;
        }
        // Only the first SOA, and only when nothing else gave a TTL, applies its minimum. Two
        // records without TTLs followed by an SOA with minimum 300 both get 300, as do later
        // records without a TTL until a $TTL.
        if (!ttl_known && !result_.soa_ttl) {
            dollar_ttl_ = minimum;
            ttl_from_soa_ = true;
            result_.soa_ttl = ReadResult::SoaTtl{first.line, minimum, untimed_.size()};
            for (size_t k : untimed_) result_.records[k].ttl = minimum;
            untimed_.clear();
        }
        return true;
    }

    bool FieldCount(const Token& type_tok, std::span<const Token> data, size_t want, const std::string& type,
                    const char* fields) {
        // The error points at the first extra field, or at the type when fields are missing, so
        // "MX 10 a b" is reported at "b" as "MX needs a preference and an exchange, found 3
        // fields".
        const Token& at = data.size() > want ? data[want] : type_tok;
        return Fail(at, type + " needs " + fields + ", found " + std::to_string(data.size()) +
                            (data.size() == 1 ? " field" : " fields"));
    }

    bool Data(const Token& type_tok, std::span<const Token> data, Record& r) {
        const std::string& t = r.type;
        // TXT strings, quoted or not, are decoded and appended to r.text back to back, with no
        // separator.
        if (t == "TXT") {
            if (data.empty()) return Fail(type_tok, "TXT needs at least one string");
            for (const Token& tok : data) {
                if (!String(tok, r.text)) return false;
            }
            return true;
        }
        size_t want = 1;
        const char* fields = "an address";
        if (t == "CNAME" || t == "PTR") fields = "a domain name";
        if (t == "MX") want = 2, fields = "a preference and an exchange";
        if (t == "SRV") want = 4, fields = "a priority, a weight, a port and a target";
        if (data.size() != want) return FieldCount(type_tok, data, want, t, fields);
        for (const Token& tok : data) {
            if (tok.quoted) return Fail(tok, "a quoted string where " + t + " needs " + fields);
        }
        if (t == "A" || t == "AAAA") return Address(data[0], t == "A", r.address);
        if (t == "MX") return Number(data[0], 65535, "preference", r.preference) && Target(data[1], r.target);
        if (t == "SRV") {
            return Number(data[0], 65535, "priority", r.priority) && Number(data[1], 65535, "weight", r.weight) &&
                   Number(data[2], 65535, "port", r.port) && Target(data[3], r.target);
        }
        // Every type not handled above reads its one field as a domain name.
        return Target(data[0], r.target);
    }

    // The owner's place in the record (SRV owners carry the service and
    // protocol labels). Which records may stand beside each other is the
    // check's to say (zone_check.h), so that it reports every such pair.
    bool Owner(const Token& first, Record& r) {
        if (r.type == "SRV") {
            const std::string_view service = names::FirstLabel(owner_);
            const std::string_view protocol = names::FirstLabel(names::DropFirst(owner_));
            // "_sip._tcp.example." gives service "_sip" and protocol "_tcp", while a one-byte "_"
            // label is refused.
            if (service.size() < 2 || service[0] != '_' || protocol.size() < 2 || protocol[0] != '_') {
                return Fail(first, "an SRV owner must begin with _service._protocol labels");
            }
            const std::string_view rest = names::DropFirst(names::DropFirst(owner_));
            // The service's records may hold their name with these labels or
            // without them, so a name repeating them would not come back.
            const size_t labels = owner_.size() - rest.size();
            if (rest.size() >= labels && names::EqualIgnoringCase(rest.substr(0, labels), owner_.substr(0, labels))) {
                return Fail(first, "an SRV owner cannot repeat its _service._protocol labels");
            }
            // The service keeps its underscore and the protocol drops it, so "_sip._tcp.example."
            // gives "_sip", "tcp" and name "example".
            names::AppendLabelText(service, r.service);
            names::AppendLabelText(protocol.substr(1), r.protocol);
            AppendName(rest, r.name);
        } else {
            AppendName(owner_, r.name);
        }
        return true;
    }

    bool Directive(const std::vector<Token>& toks) {
        const Token& d = toks[0];
        const std::string name = Upper(d.text);
        if (name == "$INCLUDE" || name == "$GENERATE") {
            return Fail(d, name + " is not supported: a zone file is read on its own");
        }
        if (name != "$ORIGIN" && name != "$TTL") return Fail(d, "unknown directive '" + Shown(d.text) + "'");
        // Exactly one unquoted value is allowed, as in "$TTL 1h" or "$ORIGIN example.".
        if (toks.size() != 2 || toks[1].quoted) return Fail(d, name + " needs one value");
        if (name == "$TTL") {
            int64_t v = 0;
            if (!Ttl(toks[1], v)) return false;
            dollar_ttl_ = v;
            // A later $TTL replaces an SOA minimum, and records after it no longer add to the SOA
            // count.
            ttl_from_soa_ = false;
            return true;
        }
        std::string wire;
        // The name is parsed into a local so that a relative $ORIGIN still joins the origin before
        // it, so "sub" under "example." gives "sub.example.".
        if (!Name(toks[1], wire)) return false;
        origin_ = std::move(wire);
        have_origin_ = true;
        // Only the first origin fixes the zone, and later $ORIGIN lines change only the origin.
        if (!have_zone_) {
            zone_ = origin_;
            have_zone_ = true;
        }
        return true;
    }

    // A name relative to the origin, or absolute; "@" is the origin.
    bool Name(const Token& tok, std::string& wire) {
        if (tok.text == "@") {
            if (!have_origin_) return Fail(tok, "'@' needs an origin: add $ORIGIN");
            // Name appends, so callers clear `wire` when they want the name alone.
            wire += origin_;
            return true;
        }
        const size_t start = wire.size();
        const names::Parsed p = names::ParseText(tok.text, wire);
        if (!p.ok) return Fail(tok, "'" + Shown(tok.text) + "' is not a valid domain name: " + p.error);
        if (p.absolute) return true;
        if (!have_origin_) return Fail(tok, "the relative name '" + Shown(tok.text) + "' needs an origin: add $ORIGIN");
        // "www" under origin "example." becomes 3 "www" 7 "example"; ParseText checked the name
        // alone, so the joined length is checked again.
        wire += origin_;
        if (wire.size() - start > names::kMaxWire) {
            return Fail(tok, "'" + Shown(tok.text) + "' is longer than 255 bytes with the origin");
        }
        return true;
    }

    // Parses into scratch_ and appends the name's text to `out`, so "mail" under "example." writes
    // "mail.example".
    bool Target(const Token& tok, std::string& out) {
        scratch_.clear();
        if (!Name(tok, scratch_)) return false;
        AppendName(scratch_, out);
        return true;
    }

    bool Address(const Token& tok, bool v4, std::string& out) {
        std::array<unsigned char, 16> bytes{};
        // The record keeps the address text as written rather than Format's form, and `out` is
        // cleared when Parse refuses it.
        out.assign(tok.text);
        if (!addresses::Parse(v4, out, bytes)) {
            out.clear();
            return Fail(tok, "'" + Shown(tok.text) + "' is not an " + (v4 ? "IPv4" : "IPv6") + " address");
        }
        return true;
    }

    bool Number(const Token& tok, int64_t max, const char* what, int64_t& out) {
        const std::string_view t = tok.text;
        int64_t v = 0;
        for (char c : t) {
            if (!IsDigit(c)) return Fail(tok, std::string("the ") + what + " '" + Shown(t) + "' is not a number");
            // Accumulation stops once past `max`, so long digit strings cannot overflow and still
            // fail the range check.
            if (v <= max) v = v * 10 + (c - '0');
        }
        if (v > max) {
            return Fail(tok, std::string("the ") + what + " " + Shown(t) + " is out of range: 0 to " +
                                 std::to_string(max));
        }
        out = v;
        return true;
    }

    // A TTL in seconds or with units: 3600, 1h, 1h30m, 2D, 1w.
    bool Ttl(const Token& tok, int64_t& out) {
        const std::string_view t = tok.text;
        int64_t total = 0, current = 0;
        bool digits = false, units = false;
        for (char c : t) {
            if (IsDigit(c)) {
                // Digits stop growing past kMaxTtl, and both `current` and `total` are capped at
                // kMaxTtl + 1, so any excess is refused below.
                if (current <= kMaxTtl) current = current * 10 + (c - '0');
                digits = true;
                continue;
            }
            int64_t unit = 0;
            // OR-ing 0x20 folds ASCII capitals to lower case, so "1H" and "1h" read the same.
            switch (c | 0x20) {
                case 's': unit = 1; break;
                case 'm': unit = 60; break;
                case 'h': unit = 3600; break;
                case 'd': unit = 86400; break;
                case 'w': unit = 604800; break;
                default: break;
            }
            // A unit needs digits before it, so "h" and "1hm" are refused.
            if (unit == 0 || !digits) return Fail(tok, "'" + Shown(t) + "' is not a TTL");
            if (current > kMaxTtl) current = kMaxTtl + 1;
            total += current * unit;
            if (total > kMaxTtl) total = kMaxTtl + 1;
            current = 0;
            digits = false;
            units = true;
        }
        if (!digits && !units) return Fail(tok, "'" + Shown(t) + "' is not a TTL");
        // Digits with no unit after them are seconds, so "1h30m" is 5400 and "1h30" is 3630.
        total += current;
        if (total > kMaxTtl) {
            return Fail(tok, "the TTL " + Shown(t) + " is out of range: 0 to " + std::to_string(kMaxTtl) + " seconds");
        }
        out = total;
        return true;
    }

    // One character-string, its escapes decoded, appended to `out`.
    bool String(const Token& tok, std::string& out) {
        const std::string_view t = tok.text;
        const size_t start = out.size();
        for (size_t i = 0; i < t.size();) {
            char c = t[i++];
            // Escapes decode as in names: "\DDD" is one byte up to 255, and any other escaped byte
            // is itself.
            if (c == '\\') {
                if (i >= t.size()) return Fail(tok, "a backslash ends the string");
                if (IsDigit(t[i])) {
                    if (i + 3 > t.size() || !IsDigit(t[i + 1]) || !IsDigit(t[i + 2])) {
                        return Fail(tok, "an escape \\DDD needs three digits");
                    }
                    const int v = (t[i] - '0') * 100 + (t[i + 1] - '0') * 10 + (t[i + 2] - '0');
                    if (v > 255) return Fail(tok, "the escape \\" + std::string(t.substr(i, 3)) + " is above 255");
                    c = static_cast<char>(v);
                    i += 3;
                } else {
                    c = t[i++];
                }
            }
            out.push_back(c);
        }
        // The limit is 255 bytes per string, counted after decoding, and each TXT token is checked
        // on its own.
        if (out.size() - start > 255) return Fail(tok, "a string longer than 255 bytes");
        return true;
    }

    static bool IsTypeWord(std::string_view t) {
        // A type word starts with a letter, which may be followed by letters, digits and hyphens.
        if (t.empty() || !IsAlpha(t[0])) return false;
        for (char c : t) {
            if (!IsAlpha(c) && !IsDigit(c) && c != '-') return false;
        }
        return true;
    }

    static bool IsOtherClass(std::string_view t) {
        for (std::string_view c : {"CH", "CS", "HS", "NONE", "ANY"}) {
            if (names::EqualIgnoringCase(t, c)) return true;
        }
        // The generic form CLASS followed by a digit also counts as another class.
        return t.size() > 5 && names::EqualIgnoringCase(t.substr(0, 5), "CLASS") && IsDigit(t[5]);
    }

    std::string ZoneText() const {
        std::string out;
        names::AppendText(zone_, out);
        return Shown(out);
    }

    std::string_view text_;
    Lexer lexer_;
    const ReadOptions& options_;
    ReadResult result_;
    // origin_ and zone_ hold wire names, owner_ is the current owner reused by indented lines, and
    // scratch_ holds names parsed only to check them or to turn them into text.
    std::string origin_, zone_, owner_, scratch_;
    // owner_outside_ describes owner_ and is recomputed whenever a new owner is read.
    bool have_origin_ = false, have_zone_ = false, have_owner_ = false, owner_outside_ = false;
    // dollar_ttl_ holds $TTL or the SOA minimum, and last_ttl_ holds the last TTL written on a
    // line.
    std::optional<int64_t> dollar_ttl_, last_ttl_;
    bool ttl_from_soa_ = false;      // records without a TTL take the SOA's minimum
    std::vector<size_t> untimed_;     // records read with no TTL known, before any SOA
};

}  // namespace

// A fresh Parser is built for each call, so no state carries over from one text to the next.
ReadResult Read(std::string_view text, const ReadOptions& options) { return Parser(text, options).Run(); }

}  // namespace zonefile
