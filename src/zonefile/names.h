#pragma once
// Domain names inside the module: master-file text to wire labels and back.
// A "wire" name here is the label sequence of the DNS wire form (a length byte,
// then the label's bytes) without the final zero byte; the root is empty.
#include <cstddef>
#include <string>
#include <string_view>

namespace zonefile::names {

constexpr size_t kMaxLabel = 63;
// Wire length without the root's zero byte.
constexpr size_t kMaxWire = 254;

struct Parsed {
    bool ok = false;
    bool absolute = false;  // ended in an unescaped dot (or was ".")
    const char* error = nullptr;
};

// Appends the labels of `text` to `wire`. "." alone is the root. Escapes:
// `\X` is X, `\DDD` is the byte DDD.
Parsed ParseText(std::string_view text, std::string& wire);

// One label of text (no unescaped dots) as its bytes.
bool ParseLabel(std::string_view text, std::string& bytes);

// The canonical text of `wire`, labels joined by dots, no trailing dot.
void AppendText(std::string_view wire, std::string& out);
// One label's bytes in canonical text.
void AppendLabelText(std::string_view bytes, std::string& out);

size_t LabelCount(std::string_view wire);
// The wire of the first `count` labels.
std::string_view Prefix(std::string_view wire, size_t count);
// The bytes of the first label.
std::string_view FirstLabel(std::string_view wire);
// Drops the first label.
std::string_view DropFirst(std::string_view wire);

bool EqualIgnoringCase(std::string_view a, std::string_view b);
// Whether `wire` is `zone` or lies under it, case-insensitively.
bool IsUnder(std::string_view wire, std::string_view zone);

// Appends a key that orders names as DNS does: labels compared from the
// right, case-insensitively, a name before the names under it.
void AppendSortKey(std::string_view wire, std::string& key);

// Lower-cases ASCII letters in place.
void ToLower(std::string& s);

}  // namespace zonefile::names
