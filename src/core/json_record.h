#pragma once
// Records described once. A record type lists its members — JSON key, the
// C++ member, when the writer leaves it out — and one reader and one writer
// serve every record:
//
//   struct Dnszone {
//       OptText ID, Name;
//       static const core::json::Description<Dnszone>& JsonDescription();
//   };
//   const auto& Dnszone::JsonDescription() {
//       static const core::json::Description<Dnszone> d{"Dnszone", "a zone",
//           {core::json::Field<&Dnszone::ID>("id"), core::json::Field<&Dnszone::Name>("name")}};
//       return d;
//   }
//   core::json::Read(value, zone, Dialect::kApi);   auto j = core::json::Write(zone);
//
// Reading: a member is found by its exact key first, else by a key that
// differs only in case; a missing or null member leaves the field as it was;
// keys the record does not name are dropped; a value of the wrong JSON type
// is an error naming the member. Writing: members in declared order, each
// under its omission rule. Member kinds: text, 64-bit integer, boolean, list
// of texts, any JSON value, date-time, a nested record or a list of them,
// each plain or optional.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/error.h"
#include "common/json_cursor.h"
#include "core/date_time.h"

namespace core::json {

using common::JsonCursor;

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// How errors are worded and numbers taken. kApi: answers of the remote
// APIs ("error unmarshalling property 'ttl': ..."; integers must be written
// as integers). kDocument: JSON a user gives or the plug-in stored
// ("json: cannot read string into field \"ttl\" of type int64"; a whole
// number written with a fraction is taken; an empty date-time is unset).
enum class Dialect { kApi, kDocument };

// When the writer leaves a member out.
enum class Omit {
    kUnset,       // an optional member that is not set (plain members are always written)
    kEmpty,       // not set, or the empty text, 0, false, null or an empty list
    kNever,       // always written; an unset optional as its kind's zero value
    kNull,        // always written; an unset optional as null
    kNotWritten,  // read only
};

class Reader;

// Any JSON value that must be an object (or absent).
struct AnyObject : Json {
    AnyObject() = default;
    AnyObject(Json value) : Json(std::move(value)) {}
};

class TextWriter;

template <class R>
struct Member {
    const char* key;
    Omit omit;
    common::Status (*read)(const Reader& reader, const Json& value, R& record, const char* key);
    void (*write)(OrderedJson& out, const char* key, const R& record, Omit omit);
    void (*text)(TextWriter& out, const char* key, const R& record, Omit omit);
    bool (*quick)(JsonCursor& in, R& record);
};

template <class R>
struct Description {
    const char* name;  // the record's type name in API errors: "Dnszone"
    const char* noun;  // what it is in document errors: "a zone"
    std::vector<Member<R>> members;
};

// The member found for `key`: exact first, else ignoring case; nullptr when
// missing or null.
const Json* Find(const Json& object, const char* key);

// A JSON value with the members of every object in ascending key order.
OrderedJson SortedCopy(const Json& value);

// The error wording and number rules of one dialect.
class Reader {
public:
    explicit Reader(Dialect dialect) : dialect_(dialect) {}
    Dialect dialect() const { return dialect_; }

    common::Status Value(const Json& v, const char* key, std::string& out) const;
    common::Status Value(const Json& v, const char* key, int64_t& out) const;
    common::Status Value(const Json& v, const char* key, bool& out) const;
    common::Status Value(const Json& v, const char* key, std::vector<std::string>& out) const;
    common::Status Value(const Json& v, const char* key, Json& out) const;
    common::Status Value(const Json& v, const char* key, DateTime& out) const;
    // An optional date-time: in documents the empty text leaves it unset.
    common::Status Value(const Json& v, const char* key, std::optional<DateTime>& out) const;

    template <class R>
        requires requires { R::JsonDescription(); }
    common::Status Value(const Json& v, const char* key, R& out) const {
        if (auto st = Object(v, R::JsonDescription())) return Nested(key, R::JsonDescription().name, st->message);
        return Record(v, out);
    }

    template <class R>
        requires requires { R::JsonDescription(); }
    common::Status Value(const Json& v, const char* key, std::vector<R>& out) const {
        const auto& d = R::JsonDescription();
        if (!v.is_array()) return NotAList(v, key, d.name);
        std::vector<R> list;
        list.reserve(v.size());
        for (const auto& element : v) {
            R record{};
            if (auto st = Object(element, d)) return Nested(key, d.name, st->message);
            if (auto st = Record(element, record)) return Nested(key, d.name, st->message);
            list.push_back(std::move(record));
        }
        out = std::move(list);
        return common::Ok();
    }

    common::Status Value(const Json& v, const char* key, AnyObject& out) const;
    // Any list of JSON values.
    common::Status Value(const Json& v, const char* key, std::vector<Json>& out) const;

    template <class T>
    common::Status Value(const Json& v, const char* key, std::optional<T>& out) const {
        T value = out ? std::move(*out) : T{};
        if (auto st = Value(v, key, value)) return st;
        out = std::move(value);
        return common::Ok();
    }

    // Fills `out` member by member from a JSON object.
    template <class R>
    common::Status Record(const Json& v, R& out) const {
        const auto& d = R::JsonDescription();
        if (auto st = Object(v, d)) return st;
        for (const auto& m : d.members) {
            const Json* found = Find(v, m.key);
            if (found == nullptr) continue;
            if (auto st = m.read(*this, *found, out, m.key)) return st;
        }
        return common::Ok();
    }

    // The error of a member whose JSON type is wrong; `expected` is one of
    // "text", "integer", "boolean", "texts", "object".
    common::Error WrongType(const char* key, const char* expected, const Json& got) const;

private:
    template <class D>
    common::Status Object(const Json& v, const D& d) const {
        if (v.is_object()) return common::Ok();
        return NotAnObject(v, d.noun);
    }
    common::Error NotAnObject(const Json& v, const char* noun) const;
    common::Error NotAList(const Json& v, const char* key, const char* typeName) const;
    common::Status Nested(const char* key, const char* typeName, const std::string& cause) const;

    Dialect dialect_;
};

// ---- writing one value ----
inline OrderedJson ToOrdered(const std::string& v) { return v; }
inline OrderedJson ToOrdered(int64_t v) { return v; }
inline OrderedJson ToOrdered(bool v) { return v; }
inline OrderedJson ToOrdered(const std::vector<std::string>& v) { return v; }
inline OrderedJson ToOrdered(const Json& v) { return SortedCopy(v); }
inline OrderedJson ToOrdered(const DateTime& v) { return v.String(); }
OrderedJson ToOrdered(const std::vector<Json>& v);

template <class R>
    requires requires { R::JsonDescription(); }
OrderedJson ToOrdered(const R& record);

template <class R>
    requires requires { R::JsonDescription(); }
OrderedJson ToOrdered(const std::vector<R>& list) {
    OrderedJson out = OrderedJson::array();
    for (const auto& r : list) out.push_back(ToOrdered(r));
    return out;
}

inline bool IsEmpty(const std::string& v) { return v.empty(); }
inline bool IsEmpty(int64_t v) { return v == 0; }
inline bool IsEmpty(bool v) { return !v; }
inline bool IsEmpty(const Json& v) { return v.is_null() || (v.is_structured() && v.empty()); }
inline bool IsEmpty(const DateTime&) { return false; }
template <class T>
bool IsEmpty(const std::vector<T>& v) { return v.empty(); }
template <class R>
    requires requires { R::JsonDescription(); }
bool IsEmpty(const R&) { return false; }

template <class T>
void WriteValue(OrderedJson& out, const char* key, const T& value, Omit omit) {
    if (omit == Omit::kNotWritten || (omit == Omit::kEmpty && IsEmpty(value))) return;
    out[key] = ToOrdered(value);
}

template <class T>
void WriteValue(OrderedJson& out, const char* key, const std::optional<T>& value, Omit omit) {
    if (value) return WriteValue(out, key, *value, omit);
    if (omit == Omit::kNull) out[key] = nullptr;
    if (omit == Omit::kNever) {
        if constexpr (std::is_same_v<T, DateTime>) {
            out[key] = "";
        } else if constexpr (requires { T::JsonDescription(); }) {
            out[key] = nullptr;
        } else {
            out[key] = ToOrdered(T{});
        }
    }
}

// The record as a JSON object: members in declared order, each under its
// omission rule.
template <class R>
OrderedJson Write(const R& record) {
    OrderedJson out = OrderedJson::object();
    for (const auto& m : R::JsonDescription().members) m.write(out, m.key, record, m.omit);
    return out;
}

template <class R>
    requires requires { R::JsonDescription(); }
OrderedJson ToOrdered(const R& record) {
    return Write(record);
}

// ---- writing JSON text straight from records ----
// The text SafeDump(Write(record), indent) gives, without building the
// value: large lists are printed this way.
class TextWriter {
public:
    explicit TextWriter(int indent) : indent_(indent) {}
    std::string& text() { return out_; }
    const std::string& text() const { return out_; }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(const char* key);
    // Before each element of an array.
    void Element() { Next(); }
    void String(const std::string& value);
    void Raw(const char* text) { out_ += text; }
    void Integer(int64_t value) { out_ += std::to_string(value); }
    // Any JSON value (its members in ascending key order).
    void Any(const Json& value);

private:
    void Open(char bracket) {
        out_ += bracket;
        first_.push_back(true);
    }
    void Next();
    void Close(char bracket);
    int Current() const { return indent_ * static_cast<int>(first_.size()); }

    int indent_;
    std::string out_;
    std::vector<bool> first_;  // per open object or array: nothing written in it yet
};

inline void Text(TextWriter& w, const std::string& v) { w.String(v); }
inline void Text(TextWriter& w, int64_t v) { w.Integer(v); }
inline void Text(TextWriter& w, bool v) { w.Raw(v ? "true" : "false"); }
inline void Text(TextWriter& w, const Json& v) { w.Any(v); }
inline void Text(TextWriter& w, const DateTime& v) { w.String(v.String()); }
void Text(TextWriter& w, const std::vector<std::string>& v);
void Text(TextWriter& w, const std::vector<Json>& v);

template <class R>
    requires requires { R::JsonDescription(); }
void Text(TextWriter& w, const R& record);

template <class R>
    requires requires { R::JsonDescription(); }
void Text(TextWriter& w, const std::vector<R>& list) {
    w.BeginArray();
    for (const auto& r : list) {
        w.Element();
        Text(w, r);
    }
    w.EndArray();
}

// The same omission rules as WriteValue.
template <class T>
void WriteText(TextWriter& w, const char* key, const T& value, Omit omit) {
    if (omit == Omit::kNotWritten || (omit == Omit::kEmpty && IsEmpty(value))) return;
    w.Key(key);
    Text(w, value);
}

template <class T>
void WriteText(TextWriter& w, const char* key, const std::optional<T>& value, Omit omit) {
    if (value) return WriteText(w, key, *value, omit);
    if (omit == Omit::kNull) {
        w.Key(key);
        w.Raw("null");
    }
    if (omit == Omit::kNever) {
        w.Key(key);
        if constexpr (std::is_same_v<T, DateTime>) {
            w.String("");
        } else if constexpr (requires { T::JsonDescription(); }) {
            w.Raw("null");
        } else {
            Text(w, T{});
        }
    }
}

// The record's members into an object already opened by the caller, who
// may add members of its own before closing it.
template <class R>
void WriteMembersText(TextWriter& w, const R& record) {
    for (const auto& m : R::JsonDescription().members) m.text(w, m.key, record, m.omit);
}

template <class R>
    requires requires { R::JsonDescription(); }
void Text(TextWriter& w, const R& record) {
    w.BeginObject();
    WriteMembersText(w, record);
    w.EndObject();
}

// Reads a whole record from a JSON object (see Reader::Record).
template <class R>
common::Status Read(const Json& value, R& out, Dialect dialect) {
    return Reader(dialect).Record(value, out);
}

// ---- reading an answer straight from its text ----
// What Read(ParseJson(text), record, Dialect::kApi) gives, without the
// JSON value of the whole text: large list answers are read this way. Each
// step gives false where the result might differ from that road (an error,
// a member found only by case, a repeated member, a byte order mark...),
// and the caller then takes that road, which words any error.
bool Quick(JsonCursor& in, std::string& out);
bool Quick(JsonCursor& in, int64_t& out);
bool Quick(JsonCursor& in, bool& out);
bool Quick(JsonCursor& in, std::vector<std::string>& out);
bool Quick(JsonCursor& in, Json& out);
bool Quick(JsonCursor& in, AnyObject& out);
bool Quick(JsonCursor& in, std::vector<Json>& out);
bool Quick(JsonCursor& in, DateTime& out);
template <class R>
    requires requires { R::JsonDescription(); }
bool Quick(JsonCursor& in, R& out);
template <class R>
    requires requires { R::JsonDescription(); }
bool Quick(JsonCursor& in, std::vector<R>& out);
template <class T>
bool Quick(JsonCursor& in, std::optional<T>& out);

// `key` names `memberKey` only when case is ignored, as Find takes it.
bool SameKeyIgnoringCase(const std::string& key, const char* memberKey);

// `key` is the member's name: compared byte by byte, without measuring the
// name first, as a page of records asks this for every member of each.
inline bool SameKey(const std::string& key, const char* name) {
    size_t i = 0;
    for (; i < key.size(); ++i) {
        if (name[i] == '\0' || name[i] != key[i]) return false;
    }
    return name[i] == '\0';
}

template <class R>
bool QuickRecord(JsonCursor& in, R& out) {
    const auto& members = R::JsonDescription().members;
    if (members.size() > 64 || !in.Take('{')) return false;
    if (in.Take('}')) return true;
    uint64_t seen = 0;
    std::string key;
    // Writers mostly keep one order, often the declared one: the member after
    // the last one found is tried first.
    size_t next = 0;
    do {
        key.clear();
        if (!in.String(key) || !in.Take(':')) return false;
        size_t i = next;
        if (i >= members.size() || !SameKey(key, members[i].key)) {
            i = 0;
            while (i < members.size() && !SameKey(key, members[i].key)) ++i;
        }
        next = i + 1;
        if (i == members.size()) {
            // A key the record does not name is dropped, but still checked.
            for (const auto& m : members) {
                if (SameKeyIgnoringCase(key, m.key)) return false;
            }
            if (!in.Skip()) return false;
            continue;
        }
        const uint64_t bit = uint64_t{1} << i;
        if ((seen & bit) != 0) return false;
        seen |= bit;
        if (in.Next('n')) {
            // A null member leaves the field as it was.
            if (!in.Literal("null")) return false;
        } else if (!members[i].quick(in, out)) {
            return false;
        }
    } while (in.Take(','));
    return in.Take('}');
}

template <class R>
    requires requires { R::JsonDescription(); }
bool Quick(JsonCursor& in, R& out) {
    return in.Next('{') && QuickRecord(in, out);
}

template <class R>
    requires requires { R::JsonDescription(); }
bool Quick(JsonCursor& in, std::vector<R>& out) {
    if (!in.Take('[')) return false;
    std::vector<R> list;
    if (!in.Take(']')) {
        do {
            list.emplace_back();
            if (!Quick(in, list.back())) return false;
        } while (in.Take(','));
        if (!in.Take(']')) return false;
    }
    out = std::move(list);
    return true;
}

// On false the whole answer is dropped, so `out` may be left half-read.
template <class T>
bool Quick(JsonCursor& in, std::optional<T>& out) {
    return Quick(in, out ? *out : out.emplace());
}

// The whole answer into `out`; false leaves `out` unspecified.
template <class R>
bool ReadQuickly(const std::string& text, R& out) {
    if (!JsonCursor::Takes(text)) return false;
    JsonCursor in(text);
    if (!Quick(in, out)) return false;
    in.SkipSpace();
    return in.AtEnd();
}

// ---- describing a member ----
template <class M>
struct MemberPointer;
template <class R, class T>
struct MemberPointer<T R::*> {
    using Record = R;
    using Type = T;
};

// One member of a record: Field<&Dnszone::Name>("name"); a member that a
// record inherits names the record: Field<&Page::Limit, ListDnszones>("limit").
template <auto M, class R = typename MemberPointer<decltype(M)>::Record>
Member<R> Field(const char* key, Omit omit = Omit::kUnset) {
    return Member<R>{
        key, omit,
        [](const Reader& reader, const Json& value, R& record, const char* k) -> common::Status {
            return reader.Value(value, k, record.*M);
        },
        [](OrderedJson& out, const char* k, const R& record, Omit o) { WriteValue(out, k, record.*M, o); },
        [](TextWriter& out, const char* k, const R& record, Omit o) { WriteText(out, k, record.*M, o); },
        [](JsonCursor& in, R& record) { return Quick(in, record.*M); },
    };
}

}  // namespace core::json
