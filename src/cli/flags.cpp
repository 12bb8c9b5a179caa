/*
 * Implements the flags declared in flags.h: a Flag reads and writes the caller's variable through
 * an untyped pointer interpreted by its kind, and a FlagSet defines, lists and parses flags.
 * Define records the first definition mistake instead of failing, and Parse returns that mistake
 * before reading any word. Parse walks the words once, handing each option word to ParseLong or
 * ParseShort, which may consume the following word as a value through the shared iterator, and
 * keeps every other word as a positional argument. Integers are decimal with overflow checks;
 * booleans accept only a fixed set of spellings.
 */
#include "cli/flags.h"

#include "common/quote.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <limits>

namespace cli {
namespace {

// {"a", "b"} becomes "[a,b]" and an empty list "[]", the text DefaultIsZero compares against.
std::string JoinList(const std::vector<std::string>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ",";
        out += values[i];
    }
    return out + "]";
}

// "a,b" gives {"a", "b"}, "a," gives {"a", ""}, and empty text gives no values, so a first
// "--tags=" leaves the list empty.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // The length is comma - start, or the rest of the text when no comma follows.
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Only these exact spellings count, so "yes" or "TrUe" return false with out untouched; the comma
// expression assigns and then returns true.
bool ParseBool(const std::string& text, bool& out) {
    static const char* const kTrue[] = {"1", "t", "T", "true", "TRUE", "True"};
    static const char* const kFalse[] = {"0", "f", "F", "false", "FALSE", "False"};
    for (const char* t : kTrue)
        if (text == t) return out = true, true;
    for (const char* f : kFalse)
        if (text == f) return out = false, true;
    return false;
}

// Decimal only: a leading zero must not turn the number octal.
common::Status ParseInt64(const std::string& text, int64_t& out) {
    size_t i = 0;
    bool negative = false;
    // One optional sign; a sign with nothing after it fails on the next check.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return common::Fail("not a whole number");
    // Accumulate as a negative number so the most negative value fits.
    int64_t value = 0;
    const int64_t min = std::numeric_limits<int64_t>::min();
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return common::Fail("not a whole number");
        int digit = c - '0';
        // Checks before multiplying, with division truncating toward zero. After
        // "922337203685477580" the value is -922337203685477580; for digit 8, (min + 8) / 10
        // equals it, so the step reaches min exactly; for digit 9, (min + 9) / 10 is
        // -922337203685477579, the value is smaller, and the number is out of range.
        if (value < (min + digit) / 10) return common::Fail("out of range");
        value = value * 10 - digit;
    }
    if (!negative) {
        // Positive 9223372036854775808 accumulates to min, which has no positive counterpart.
        if (value == min) return common::Fail("out of range");
        value = -value;
    }
    out = value;
    return common::Ok();
}

}  // namespace

std::string Flag::TypeName() const {
    switch (kind) {
        case FlagKind::String: return "string";
        case FlagKind::Int64: return "int";
        case FlagKind::Bool: return "bool";
        case FlagKind::StringArray: return "stringArray";
        case FlagKind::StringSlice: return "strings";
    }
    return "";
}

// target_ is cast by kind, so it must point to the type the matching definer stored.
std::string Flag::Value() const {
    switch (kind) {
        case FlagKind::String: return *static_cast<std::string*>(target_);
        case FlagKind::Int64: return std::to_string(*static_cast<int64_t*>(target_));
        case FlagKind::Bool: return *static_cast<bool*>(target_) ? "true" : "false";
        case FlagKind::StringArray:
        case FlagKind::StringSlice: return JoinList(*static_cast<std::vector<std::string>*>(target_));
    }
    return "";
}

// Compares the default text in the form the definers wrote it: to_string for int, "true"/"false",
// JoinList for lists.
bool Flag::DefaultIsZero() const {
    switch (kind) {
        case FlagKind::String: return default_value.empty();
        case FlagKind::Int64: return default_value == "0";
        case FlagKind::Bool: return default_value == "false";
        case FlagKind::StringArray:
        case FlagKind::StringSlice: return default_value == "[]";
    }
    return true;
}

common::Status Flag::Set(const std::string& text) {
    // For example: bad value "x" for flag --ttl: not a whole number.
    auto bad = [&](const std::string& why) {
        return common::Fail("bad value \"" + text + "\" for flag --" + name + ": " + why);
    };
    switch (kind) {
        case FlagKind::String:
            *static_cast<std::string*>(target_) = text;
            break;
        case FlagKind::Int64: {
            int64_t value = 0;
            // A non-empty Status means failure; the variable keeps its old value.
            if (auto st = ParseInt64(text, value)) return bad(st->message);
            *static_cast<int64_t*>(target_) = value;
            break;
        }
        case FlagKind::Bool: {
            bool value = false;
            if (!ParseBool(text, value)) return bad("not true or false");
            *static_cast<bool*>(target_) = value;
            break;
        }
        case FlagKind::StringArray: {
            auto& list = *static_cast<std::vector<std::string>*>(target_);
            // The first use in a parse drops the default or the previous parse's values, since
            // Parse cleared changed; later uses append.
            if (!changed) list.clear();
            list.push_back(text);
            break;
        }
        case FlagKind::StringSlice: {
            auto& list = *static_cast<std::vector<std::string>*>(target_);
            if (!changed) list.clear();
            for (auto& part : SplitCommas(text)) list.push_back(std::move(part));
            break;
        }
    }
    // Reached only on success, so a failed value leaves changed as it was.
    changed = true;
    return common::Ok();
}

Flag& FlagSet::Define(const std::string& name, const std::string& shorthand, const std::string& usage,
                      FlagKind kind, void* target, std::string default_text) {
    // Only the first mistake is kept; the flag is still added below, even when it is a duplicate.
    if (!definition_error_) {
        if (name.empty())
            definition_error_ = common::Error("flag defined without a name");
        else if (Lookup(name))
            definition_error_ = common::Error("flag redefined: " + name);
        else if (shorthand.size() > 1)
            definition_error_ = common::Error("flag shorthand is more than one letter: " + shorthand);
        else if (!shorthand.empty() && ShorthandLookup(shorthand[0]))
            definition_error_ = common::Error("flag shorthand redefined: " + shorthand);
    }
    // std::list keeps earlier flags at fixed addresses, so pointers from Lookup stay valid as
    // flags are added.
    Flag& flag = flags_.emplace_back();
    flag.name = name;
    // A shorthand longer than one letter is dropped, leaving the flag reachable only by name.
    flag.shorthand = shorthand.size() == 1 ? shorthand : "";
    flag.usage = usage;
    flag.kind = kind;
    flag.target_ = target;
    flag.default_value = std::move(default_text);
    return flag;
}

void FlagSet::StringVar(std::string* p, const std::string& name, const std::string& shorthand,
                        const std::string& value, const std::string& usage) {
    *p = value;
    // The default is written to the variable before the flag exists, so it holds even if Parse is
    // never called.
    Define(name, shorthand, usage, FlagKind::String, p, value);
}

void FlagSet::Int64Var(int64_t* p, const std::string& name, const std::string& shorthand, int64_t value,
                       const std::string& usage) {
    *p = value;
    Define(name, shorthand, usage, FlagKind::Int64, p, std::to_string(value));
}

void FlagSet::BoolVar(bool* p, const std::string& name, const std::string& shorthand, bool value,
                      const std::string& usage) {
    *p = value;
    Define(name, shorthand, usage, FlagKind::Bool, p, value ? "true" : "false");
}

void FlagSet::StringArrayVar(std::vector<std::string>* p, const std::string& name, const std::string& shorthand,
                             const std::vector<std::string>& value, const std::string& usage) {
    *p = value;
    Define(name, shorthand, usage, FlagKind::StringArray, p, JoinList(value));
}

void FlagSet::StringSliceVar(std::vector<std::string>* p, const std::string& name, const std::string& shorthand,
                             const std::vector<std::string>& value, const std::string& usage) {
    *p = value;
    Define(name, shorthand, usage, FlagKind::StringSlice, p, JoinList(value));
}

common::Status FlagSet::MarkHidden(const std::string& name) {
    Flag* flag = Lookup(name);
    // A missing name is returned directly, not kept as a definition error.
    if (!flag) return common::Fail("flag \"" + name + "\" does not exist");
    flag->hidden = true;
    return common::Ok();
}

bool FlagSet::Changed(const std::string& name) const {
    const Flag* flag = Lookup(name);
    return flag && flag->changed;
}

// A linear scan returning the first flag of that name, which matters only after a redefinition.
Flag* FlagSet::Lookup(const std::string& name) {
    for (Flag& f : flags_)
        if (f.name == name) return &f;
    return nullptr;
}

const Flag* FlagSet::Lookup(const std::string& name) const {
    for (const Flag& f : flags_)
        if (f.name == name) return &f;
    return nullptr;
}

Flag* FlagSet::ShorthandLookup(char letter) {
    for (Flag& f : flags_)
        if (f.shorthand.size() == 1 && f.shorthand[0] == letter) return &f;
    return nullptr;
}

// stable_sort keeps definition order among equal names.
std::vector<const Flag*> FlagSet::All() const {
    std::vector<const Flag*> out;
    for (const Flag& f : flags_) out.push_back(&f);
    if (sort_flags_)
        std::stable_sort(out.begin(), out.end(), [](const Flag* a, const Flag* b) { return a->name < b->name; });
    return out;
}

bool FlagSet::HasAvailableFlags() const {
    return std::any_of(flags_.begin(), flags_.end(), [](const Flag& f) { return !f.hidden; });
}

std::string FlagSet::FlagUsages() const {
    struct Line {
        std::string head;
        std::string tail;
    };
    std::vector<Line> lines;
    size_t longest = 0;
    // Heads are measured first so all usages align. With "  -H, --header stringArray" (26
    // characters) the longest, "  -n, --name string" (19) gets 26 - 19 + 3 = 10 spaces.
    for (const Flag* flag : All()) {
        if (flag->hidden) continue;
        Line line;
        // Long-only heads start with six spaces so their "--" lines up under "-n, --".
        line.head = flag->shorthand.empty() ? "      --" + flag->name : "  -" + flag->shorthand + ", --" + flag->name;
        // A bool takes no value, so its type name is left out.
        if (flag->kind != FlagKind::Bool) line.head += " " + flag->TypeName();
        longest = std::max(longest, line.head.size());
        line.tail = flag->usage;
        if (!flag->DefaultIsZero()) {
            // String defaults are quoted, so say "hi" shows as "say \"hi\"".
            line.tail += " (default " +
                         (flag->kind == FlagKind::String ? common::Quote(flag->default_value) : flag->default_value) + ")";
        }
        lines.push_back(std::move(line));
    }
    std::string out;
    for (const Line& line : lines) {
        // Usages start three columns after the longest head.
        out += line.head + std::string(longest - line.head.size() + 3, ' ') + line.tail + "\n";
    }
    return out;
}

common::Status FlagSet::Parse(const std::vector<std::string>& args) {
    // Fails before touching any variable or positional argument.
    if (definition_error_) return definition_error_;
    args_.clear();
    // Resetting changed lets list flags replace again and makes Changed report only this parse.
    for (Flag& f : flags_) f.changed = false;
    auto it = args.begin();
    while (it != args.end()) {
        const std::string& arg = *it++;
        // Words shorter than two characters or not starting with '-' are positional, including
        // "-", "" and "x".
        if (arg.size() < 2 || arg[0] != '-') {
            args_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            // Everything after "--" is positional, verbatim; the "--" itself is dropped.
            args_.insert(args_.end(), it, args.end());
            break;
        }
        // An error returns at once; values set by earlier words stay set.
        common::Status st = arg[1] == '-' ? ParseLong(arg, it, args.end()) : ParseShort(arg, it, args.end());
        if (st) return st;
    }
    return common::Ok();
}

common::Status FlagSet::ParseLong(const std::string& arg, std::vector<std::string>::const_iterator& next,
                                  std::vector<std::string>::const_iterator end) {
    std::string body = arg.substr(2);
    // Rejects "---x" and "--=x".
    if (body.empty() || body[0] == '-' || body[0] == '=') return common::Fail("bad flag syntax: " + arg);
    size_t eq = body.find('=');
    std::string name = body.substr(0, eq);
    Flag* flag = Lookup(name);
    if (!flag) return common::Fail("unknown flag: --" + name);
    // Splits at the first '=', so "--name=a=b" gives "a=b"; bools take explicit text this way,
    // such as "--force=false".
    if (eq != std::string::npos) return flag->Set(body.substr(eq + 1));
    // A bare bool becomes true and never consumes the next word.
    if (flag->kind == FlagKind::Bool) return flag->Set("true");
    if (next == end) return common::Fail("flag needs an argument: " + arg);
    // The next word is the value even when it starts with '-', so negative
    // numbers work.
    return flag->Set(*next++);
}

common::Status FlagSet::ParseShort(const std::string& arg, std::vector<std::string>::const_iterator& next,
                                   std::vector<std::string>::const_iterator end) {
    // Several bool letters may share one dash; the first letter that takes
    // a value takes the rest of the word, or the next word.
    for (size_t i = 1; i < arg.size(); ++i) {
        char letter = arg[i];
        Flag* flag = ShorthandLookup(letter);
        if (!flag) return common::Fail("unknown shorthand flag: '" + std::string(1, letter) + "' in " + arg);
        // "-n=a" sets a; the '=' ends the word, even for a bool letter.
        if (i + 1 < arg.size() && arg[i + 1] == '=') return flag->Set(arg.substr(i + 2));
        if (flag->kind == FlagKind::Bool) {
            if (auto st = flag->Set("true")) return st;
            continue;
        }
        // A value letter takes the rest of the word: "-na" gives "a", "-t+7" gives "+7".
        if (i + 1 < arg.size()) return flag->Set(arg.substr(i + 1));
        if (next == end)
            return common::Fail("flag needs an argument: '" + std::string(1, letter) + "' in " + arg);
        // Otherwise it consumes the next word, whatever it starts with.
        return flag->Set(*next++);
    }
    return common::Ok();
}

}  // namespace cli
