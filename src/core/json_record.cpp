/*
 * Holds the non-template parts of the record layer: member lookup, conversion to key-ordered JSON,
 * the streaming writer's separators and keys, the per-kind readers, and the cursor readers. Each
 * Reader::Value overload checks the JSON type first. It then fills `out` or returns an error whose
 * wording depends on dialect_, with KindOf supplying each dialect's name for the expected kind.
 * The Quick readers give false instead of an error, so the caller can redo the work with the full
 * reader, which words the error.
 */
#include "core/json_record.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <strings.h>

#include "common/json_string.h"
#include "core/json_text.h"
#include "core/messages.h"

namespace core::json {

namespace {

// The value kind's name as each dialect's errors say it.
struct KindNames {
    const char* kind;
    const char* api;
    const char* document;
};
constexpr KindNames kKinds[] = {
    {"text", "a string", "string"},
    {"integer", "an integer", "int64"},
    {"boolean", "a boolean", "bool"},
    {"texts", "a list of strings", "[]string"},
    {"object", "an object", "map"},
    {"date-time", "a date-time string", "string"},
};

// Linear search by string equality. An unknown kind falls back to the text entry, so a misspelled
// kind yields "a string" or "string" in the message instead of failing.
const KindNames& KindOf(const char* kind) {
    for (const auto& k : kKinds) {
        if (std::string(k.kind) == kind) return k;
    }
    return kKinds[0];
}

// The JSON type as document errors name it.
std::string DocumentTypeName(const Json& value) {
    return value.is_boolean() ? "bool" : JsonKind(value);
}

}  // namespace

// An exact key wins even when a case variant also exists. An exact null returns nullptr without
// trying the variants. Otherwise the first key equal under ASCII case folding wins, in the
// object's sorted order. For lookup "id" with keys "ID" and "Id", "ID" is taken because 'D' sorts
// before 'd'.
const Json* Find(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto exact = object.find(key);
    if (exact != object.end()) return exact->is_null() ? nullptr : &*exact;
    const size_t length = std::char_traits<char>::length(key);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().size() == length && ::strcasecmp(it.key().c_str(), key) == 0) {
            return it->is_null() ? nullptr : &it.value();
        }
    }
    return nullptr;
}

OrderedJson SortedCopy(const Json& value) {
    // nlohmann::json keeps object members sorted by key already; copying
    // member by member into the ordered type keeps that order for output.
    if (value.is_object()) {
        OrderedJson out = OrderedJson::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = SortedCopy(it.value());
        return out;
    }
    if (value.is_array()) {
        OrderedJson out = OrderedJson::array();
        for (const auto& element : value) out.push_back(SortedCopy(element));
        return out;
    }
    return OrderedJson(value);
}

// Each element goes through SortedCopy, so objects inside the list also get ascending keys, as
// ToOrdered(const Json&) gives.
OrderedJson ToOrdered(const std::vector<Json>& v) {
    OrderedJson out = OrderedJson::array();
    for (const auto& e : v) out.push_back(SortedCopy(e));
    return out;
}

namespace {

// Where a key's text is assembled before it goes out in one append.
constexpr size_t kKeyBuffer = 256;

}  // namespace

// AppendSeparator is told whether nothing has been written yet in the innermost container, along
// with that depth's indentation. Clearing the flag afterwards gives every later item the non-first
// separator.
void TextWriter::Next() {
    AppendSeparator(out_, first_.back(), indent_, Current());
    first_.back() = false;
}

// The flag is read before the pop, and the separator is then taken at the enclosing depth. An
// empty container gets no separator at all, so BeginObject followed by EndObject writes exactly
// "{}".
void TextWriter::Close(char bracket) {
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty) AppendSeparator(out_, true, indent_, Current());
    out_ += bracket;
}

void TextWriter::Key(const char* key) {
    Next();
    // Keys are short names that need no escaping: quoted and followed by
    // the colon in one append. Any other goes the general way.
    const size_t length = std::char_traits<char>::length(key);
    // The 4 spare bytes are the two quotes, the colon and the optional space. With indentation,
    // "id" becomes the 6 bytes "id": .
    if (length + 4 <= kKeyBuffer && common::IsPlainJsonText(key, length)) {
        char text[kKeyBuffer];
        text[0] = '"';
        std::memcpy(text + 1, key, length);
        size_t end = length + 1;
        text[end++] = '"';
        text[end++] = ':';
        // A negative indent_ means compact output, so no space follows the colon, as on the
        // general path below.
        if (indent_ >= 0) text[end++] = ' ';
        out_.append(text, end);
        return;
    }
    common::AppendJsonString(out_, key);
    out_ += indent_ >= 0 ? ": " : ":";
}

void TextWriter::String(const std::string& value) { common::AppendJsonString(out_, value); }

void TextWriter::Any(const Json& value) { AppendJsonText(out_, value, indent_, Current()); }

void Text(TextWriter& w, const std::vector<std::string>& v) {
    w.BeginArray();
    for (const auto& s : v) {
        w.Element();
        w.String(s);
    }
    w.EndArray();
}

void Text(TextWriter& w, const std::vector<Json>& v) {
    w.BeginArray();
    for (const auto& e : v) {
        w.Element();
        w.Any(e);
    }
    w.EndArray();
}

// For key ttl, expecting "integer" and given a string, the document form reads: json: cannot read
// string into field "ttl" of type int64. The API form fills kErrorUnmarshalProperty twice, first
// with the key, then with "expected an integer, found string".
common::Error Reader::WrongType(const char* key, const char* expected, const Json& got) const {
    const auto& kind = KindOf(expected);
    if (dialect_ == Dialect::kApi) {
        return common::Error(Format1(Format1(kErrorUnmarshalProperty, key),
                                     std::string("expected ") + kind.api + ", found " + got.type_name()));
    }
    return common::Error("json: cannot read " + DocumentTypeName(got) + " into field \"" + key + "\" of type " +
                         kind.document);
}

// The API form leaves out the noun. The document form uses the description's noun, as in: json:
// cannot read <type> into a zone.
common::Error Reader::NotAnObject(const Json& v, const char* noun) const {
    if (dialect_ == Dialect::kApi) return common::Error(std::string("cannot read a JSON ") + v.type_name() + " as an object");
    return common::Error("json: cannot read " + DocumentTypeName(v) + " into " + noun);
}

common::Error Reader::NotAList(const Json& v, const char* key, const char* typeName) const {
    if (dialect_ == Dialect::kApi) {
        return common::Error(std::string("error unmarshalling property '") + key + "' as " + typeName +
                             ": cannot read a JSON " + v.type_name() + " as a list");
    }
    return common::Error("json: cannot read " + DocumentTypeName(v) + " into field \"" + key + "\" of type []" +
                         typeName);
}

// The document dialect passes the inner cause through unchanged. The API dialect prefixes the
// member key and record name, so an error from deep nesting gains one prefix per level.
common::Status Reader::Nested(const char* key, const char* typeName, const std::string& cause) const {
    if (dialect_ == Dialect::kDocument) return common::Error(cause);
    return common::Error(std::string("error unmarshalling property '") + key + "' as " + typeName + ": " + cause);
}

common::Status Reader::Value(const Json& v, const char* key, std::string& out) const {
    if (!v.is_string()) return WrongType(key, "text", v);
    out = v.get<std::string>();
    return common::Ok();
}

// Integers are accepted by how the library stores them. Signed values are taken as they are, and
// unsigned values only up to INT64_MAX. Floats are taken only in documents, and only when whole
// and finite. In a document 3.0 gives 3 and 3.5 fails; in the API dialect both fail.
common::Status Reader::Value(const Json& v, const char* key, int64_t& out) const {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        out = v.get<int64_t>();
        return common::Ok();
    }
    const bool api = dialect_ == Dialect::kApi;
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            if (api) return common::Error(Format1(Format1(kErrorUnmarshalProperty, key), "number " + v.dump() + " overflows a 64-bit integer"));
            return common::Error("json: number " + std::to_string(u) + " overflows field \"" + key + "\" of type int64");
        }
        out = static_cast<int64_t>(u);
        return common::Ok();
    }
    if (v.is_number_float()) {
        if (api) return common::Error(Format1(Format1(kErrorUnmarshalProperty, key), "number " + v.dump() + " is not an integer"));
        double d = v.get<double>();
        // The 9.2e18 bound keeps the cast below INT64_MAX (about 9.22e18), since converting an
        // out-of-range double to int64_t is undefined behaviour.
        if (std::trunc(d) != d || !std::isfinite(d) || std::fabs(d) > 9.2e18) {
            return common::Error("json: cannot read number " + SafeDump(v) + " into field \"" + key + "\" of type int64");
        }
        out = static_cast<int64_t>(d);
        return common::Ok();
    }
    return WrongType(key, "integer", v);
}

common::Status Reader::Value(const Json& v, const char* key, bool& out) const {
    if (!v.is_boolean()) return WrongType(key, "boolean", v);
    out = v.get<bool>();
    return common::Ok();
}

// The list is built locally, so a wrong element leaves `out` untouched. The error then names that
// element's type, not the array's.
common::Status Reader::Value(const Json& v, const char* key, std::vector<std::string>& out) const {
    if (!v.is_array()) return WrongType(key, "texts", v);
    std::vector<std::string> list;
    list.reserve(v.size());
    for (const auto& e : v) {
        if (!e.is_string()) return WrongType(key, "texts", e);
        list.push_back(e.get<std::string>());
    }
    out = std::move(list);
    return common::Ok();
}

// Any value is copied whole without a type check, so the key is never needed for an error.
common::Status Reader::Value(const Json& v, const char*, Json& out) const {
    out = v;
    return common::Ok();
}

common::Status Reader::Value(const Json& v, const char* key, AnyObject& out) const {
    if (!v.is_object()) return WrongType(key, "object", v);
    out = AnyObject(v);
    return common::Ok();
}

// Elements are not checked here. A non-array is reported through NotAList, with "value" as the
// element type.
common::Status Reader::Value(const Json& v, const char* key, std::vector<Json>& out) const {
    if (!v.is_array()) return NotAList(v, key, "value");
    out.assign(v.begin(), v.end());
    return common::Ok();
}

// A parse failure keeps DateTime's own message. The API form adds only the member prefix; the
// document form also quotes the text and the field.
common::Status Reader::Value(const Json& v, const char* key, DateTime& out) const {
    if (!v.is_string()) return WrongType(key, "date-time", v);
    auto parsed = DateTime::Parse(v.get<std::string>());
    if (!parsed) {
        if (dialect_ == Dialect::kApi) return common::Error(Format1(Format1(kErrorUnmarshalProperty, key), parsed.error().message));
        return common::Error("json: cannot read \"" + v.get<std::string>() + "\" into field \"" + key + "\": " +
                             parsed.error().message);
    }
    out = *parsed;
    return common::Ok();
}

common::Status Reader::Value(const Json& v, const char* key, std::optional<DateTime>& out) const {
    // Only documents treat "" as unset, and this returns before `out` is touched, so a previous
    // value survives. In the API dialect "" reaches the parser and fails.
    if (dialect_ == Dialect::kDocument && v.is_string() && v.get_ref<const std::string&>().empty()) return common::Ok();
    DateTime value;
    if (auto st = Value(v, key, value)) return st;
    out = value;
    return common::Ok();
}

// Lengths are compared first, so strcasecmp runs only on keys of equal length. The case folding
// matches the one Find uses.
bool SameKeyIgnoringCase(const std::string& key, const char* memberKey) {
    return key.size() == std::char_traits<char>::length(memberKey) && ::strcasecmp(key.c_str(), memberKey) == 0;
}

bool Quick(JsonCursor& in, std::string& out) { return in.String(out); }

bool Quick(JsonCursor& in, int64_t& out) { return in.Integer(out); }

// The first byte picks which literal must follow. Any other value gives false, leaving the type
// error to the full reader.
bool Quick(JsonCursor& in, bool& out) {
    if (in.Next('t')) {
        out = true;
        return in.Literal("true");
    }
    out = false;
    return in.Next('f') && in.Literal("false");
}

// The list is moved into `out` only on success, and "[]" gives an empty list. A trailing comma
// fails because a string is demanded after every comma.
bool Quick(JsonCursor& in, std::vector<std::string>& out) {
    if (!in.Take('[')) return false;
    std::vector<std::string> list;
    if (!in.Take(']')) {
        do {
            list.emplace_back();
            if (!in.String(list.back())) return false;
        } while (in.Take(','));
        if (!in.Take(']')) return false;
    }
    out = std::move(list);
    return true;
}

bool Quick(JsonCursor& in, Json& out) { return in.Value(out, 1); }

// Demanding '{' means a non-object value gives false, and the full reader then words the type
// error.
bool Quick(JsonCursor& in, AnyObject& out) { return in.Next('{') && in.Value(out, 1); }

// The whole array is read as one Json value, and its storage is then moved out rather than copied
// element by element.
bool Quick(JsonCursor& in, std::vector<Json>& out) {
    Json list;
    if (!in.Next('[') || !in.Value(list, 1)) return false;
    out = std::move(list.get_ref<Json::array_t&>());
    return true;
}

// A date-time that does not parse gives false instead of an error, so the full reader produces the
// worded message.
bool Quick(JsonCursor& in, DateTime& out) {
    std::string text;
    if (!in.String(text)) return false;
    auto parsed = DateTime::Parse(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace core::json
