#pragma once
// A quick reader of well-formed JSON into the JSON library's value, for the
// large answers of list operations and the host configuration read at every
// start. It gives exactly the value the library's own parser gives, or
// nothing: for anything it does not take (an error of any kind, a byte order
// mark, numbers out of range, very deep nesting) the caller asks the
// library, which words the error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace common {

std::optional<nlohmann::json> ParseJsonQuickly(std::string_view text);

// A position in JSON text, read piece by piece. Every
// step gives false on anything it does not take, leaving the position
// unspecified: the caller then gives up and asks the library.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Whether a cursor may read `text` at all: a byte order mark is the
    // library's to skip or refuse.
    static bool Takes(std::string_view text) { return text.empty() || static_cast<unsigned char>(text[0]) != 0xEF; }

    // The whole text as one value.
    bool Document(nlohmann::json& out);

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool AtEnd() const { return p_ == end_; }
    // After white space: the next character is `c`, and is taken.
    bool Take(char c) {
        SkipSpace();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // After white space: the next value starts with `c` (not taken).
    bool Next(char c) {
        SkipSpace();
        return p_ < end_ && *p_ == c;
    }

    // Each reads one value of its kind at the position (after white space).
    bool Value(nlohmann::json& out, int depth);
    // One value of any kind that the reader has no use for: checked as the
    // library would parse it, then dropped.
    bool Skip() {
        nlohmann::json dropped;
        return Value(dropped, 1);
    }
    bool String(std::string& out) { return Next('"') && StringBody(out); }
    // An integer written without fraction or exponent that fits 64 bits.
    bool Integer(int64_t& out) {
        SkipSpace();
        return IntegerBody(out);
    }
    bool Literal(std::string_view word);

private:
    bool Object(nlohmann::json& out, int depth);
    bool Array(nlohmann::json& out, int depth);
    bool StringBody(std::string& out);
    bool IntegerBody(int64_t& out);
    bool Number(nlohmann::json& out);
    bool Code(unsigned& out);
    static int Hex(char c);
    static void AppendUtf8(std::string& out, unsigned cp);
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    const char* p_;
    const char* end_;
};

}  // namespace common
