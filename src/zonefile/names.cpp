/*
 * Converts names between master-file text and the length-prefixed label form described in names.h,
 * and provides small walks over those labels. ParseText and ParseLabel decode escapes through
 * ReadEscape, and AppendText and AppendLabelText write them back, escaping every byte Plain
 * refuses. The label walkers step from one length byte to the next, as ParseText lays them out.
 * AppendSortKey builds byte strings whose plain comparison gives DNS name order.
 */
#include "zonefile/names.h"

#include <array>

namespace zonefile::names {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads one escape starting after the backslash at text[i]; advances i past it.
bool ReadEscape(std::string_view text, size_t& i, char& out) {
    if (i >= text.size()) return false;
    if (IsDigit(text[i])) {
        // \DDD takes exactly three digits, so "\065" is one byte, while "\65" at the end of the
        // text or "\256" are refused.
        if (i + 3 > text.size() || !IsDigit(text[i + 1]) || !IsDigit(text[i + 2])) return false;
        const int v = (text[i] - '0') * 100 + (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
        if (v > 255) return false;
        out = static_cast<char>(v);
        i += 3;
        return true;
    }
    // Any other escaped byte stands for itself, so "\." is a dot inside a label.
    out = text[i++];
    return true;
}

// Offsets of each label's length byte; returns the count (at most 127 labels fit
// in kMaxWire).
size_t LabelOffsets(std::string_view wire, std::array<size_t, 128>& at) {
    size_t n = 0;
    // The loop stops at 128 entries, so `at` is never written past its end.
    for (size_t i = 0; i < wire.size() && n < at.size(); i += 1 + static_cast<unsigned char>(wire[i])) at[n++] = i;
    return n;
}

}  // namespace

Parsed ParseText(std::string_view text, std::string& wire) {
    Parsed p;
    // Every failure resizes `wire` back to `start`, leaving untouched whatever the caller already
    // had there.
    const size_t start = wire.size();
    if (text.empty()) {
        p.error = "empty name";
        return p;
    }
    // The root adds no bytes, because its wire form is empty.
    if (text == ".") {
        p.ok = p.absolute = true;
        return p;
    }
    size_t len_at = wire.size();
    wire.push_back('\0');
    size_t i = 0;
    while (i < text.size()) {
        // Bytes up to the next dot or escape go in as one run.
        size_t run = i;
        while (run < text.size() && text[run] != '.' && text[run] != '\\') ++run;
        if (run > i) {
            wire.append(text.data() + i, run - i);
            i = run;
            // The label's length is checked after every run and every escaped byte, so the 64th
            // byte fails at once.
            if (wire.size() - len_at - 1 > kMaxLabel) {
                wire.resize(start);
                p.error = "label longer than 63 bytes";
                return p;
            }
            continue;
        }
        char c = text[i++];
        if (c == '.') {
            const size_t len = wire.size() - len_at - 1;
            // A leading dot, or two dots in a row as in ".a" or "a..b", leaves an empty label.
            if (len == 0) {
                wire.resize(start);
                p.error = "empty label";
                return p;
            }
            wire[len_at] = static_cast<char>(len);
            // A dot that ends the text marks the name absolute, and its label is already closed.
            if (i == text.size()) {
                p.absolute = true;
                break;
            }
            len_at = wire.size();
            wire.push_back('\0');
            continue;
        }
        if (c == '\\' && !ReadEscape(text, i, c)) {
            wire.resize(start);
            p.error = "bad escape";
            return p;
        }
        wire.push_back(c);
        if (wire.size() - len_at - 1 > kMaxLabel) {
            wire.resize(start);
            p.error = "label longer than 63 bytes";
            return p;
        }
    }
    // A relative name's last label is still open and gets its length here; in "a." the dot already
    // set it.
    if (!p.absolute) {
        const size_t len = wire.size() - len_at - 1;
        if (len == 0) {
            wire.resize(start);
            p.error = "empty label";
            return p;
        }
        wire[len_at] = static_cast<char>(len);
    }
    if (wire.size() > kMaxWire) {
        wire.resize(start);
        p.error = "name longer than 255 bytes";
        return p;
    }
    p.ok = true;
    return p;
}

bool ParseLabel(std::string_view text, std::string& bytes) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i++];
        // A bare dot would split the label, so it is refused, while "\." passes as a dot byte.
        if (c == '.') return false;
        if (c == '\\' && !ReadEscape(text, i, c)) return false;
        bytes.push_back(c);
    }
    return !bytes.empty() && bytes.size() <= kMaxLabel;
}

namespace {

// A byte a label's text shows as it is.
bool Plain(unsigned char c) {
    switch (c) {
        // These characters have meaning in master files, so they get a backslash even though they
        // are printable.
        case '.': case '\\': case '"': case '(': case ')': case ';': case '@': case '$': return false;
        default: return c > 0x20 && c < 0x7f;
    }
}

}  // namespace

void AppendLabelText(std::string_view bytes, std::string& out) {
    size_t plain = 0;
    while (plain < bytes.size() && Plain(static_cast<unsigned char>(bytes[plain]))) ++plain;
    out.append(bytes.data(), plain);
    for (char ch : bytes.substr(plain)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '.': case '\\': case '"': case '(': case ')': case ';': case '@': case '$':
                out.push_back('\\');
                out.push_back(ch);
                continue;
            default:
                break;
        }
        // Space, control bytes and bytes from 0x7f up become three decimal digits, so a space is
        // "\032" and byte 200 is "\200".
        if (c <= 0x20 || c >= 0x7f) {
            out.push_back('\\');
            out.push_back(static_cast<char>('0' + c / 100));
            out.push_back(static_cast<char>('0' + c / 10 % 10));
            out.push_back(static_cast<char>('0' + c % 10));
        } else {
            out.push_back(ch);
        }
    }
}

void AppendText(std::string_view wire, std::string& out) {
    size_t i = 0;
    while (i < wire.size()) {
        const size_t len = static_cast<unsigned char>(wire[i]);
        // Dots go only between labels, so there is no trailing dot and the root writes nothing.
        if (i > 0) out.push_back('.');
        AppendLabelText(wire.substr(i + 1, len), out);
        i += 1 + len;
    }
}

size_t LabelCount(std::string_view wire) {
    size_t n = 0;
    for (size_t i = 0; i < wire.size(); i += 1 + static_cast<unsigned char>(wire[i])) ++n;
    return n;
}

std::string_view Prefix(std::string_view wire, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < wire.size(); ++n) i += 1 + static_cast<unsigned char>(wire[i]);
    return wire.substr(0, i);
}

std::string_view FirstLabel(std::string_view wire) {
    if (wire.empty()) return {};
    return wire.substr(1, static_cast<unsigned char>(wire[0]));
}

std::string_view DropFirst(std::string_view wire) {
    if (wire.empty()) return wire;
    return wire.substr(1 + static_cast<unsigned char>(wire[0]));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool IsUnder(std::string_view wire, std::string_view zone) {
    // An empty zone is the root, which holds every name.
    if (zone.empty()) return true;
    if (zone.size() > wire.size()) return false;
    const std::string_view tail = wire.substr(wire.size() - zone.size());
    if (!EqualIgnoringCase(tail, zone)) return false;
    if (zone.size() == wire.size()) return true;
    // The tail must start on a label boundary.
    for (size_t i = 0; i < wire.size(); i += 1 + static_cast<unsigned char>(wire[i])) {
        if (i == wire.size() - zone.size()) return true;
        if (i > wire.size() - zone.size()) return false;
    }
    return false;
}

void AppendSortKey(std::string_view wire, std::string& key) {
    std::array<size_t, 128> at{};
    const size_t n = LabelOffsets(wire, at);
    for (size_t k = n; k-- > 0;) {
        const size_t len = static_cast<unsigned char>(wire[at[k]]);
        const std::string_view label = wire.substr(at[k] + 1, len);
        // Most labels hold no byte 0 or 1 and go in lowered as they are.
        const size_t from = key.size();
        key.resize(from + len);
        // Bytes 0 and 1 need a longer form, so each label is first written the quick way and
        // redone only if one of them appeared.
        bool low_bytes = false;
        for (size_t i = 0; i < len; ++i) {
            const char c = Lower(label[i]);
            low_bytes |= static_cast<unsigned char>(c) <= 1;
            key[from + i] = c;
        }
        if (!low_bytes) {
            key.push_back('\0');
            continue;
        }
        key.resize(from);
        for (char c : label) {
            c = Lower(c);
            // 0 ends a label, so bytes 0 and 1 are written as two bytes that
            // still order below every other byte.
            if (static_cast<unsigned char>(c) <= 1) key.push_back('\1');
            key.push_back(c);
        }
        key.push_back('\0');
    }
}

void ToLower(std::string& s) {
    for (char& c : s) c = Lower(c);
}

}  // namespace zonefile::names
