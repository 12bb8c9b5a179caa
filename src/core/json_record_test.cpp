/*
 * Tests the record layer, where each struct describes its members once in a static JsonDescription
 * that binds JSON keys, and under the writer an omission rule, to member pointers. Read fills a
 * struct from a parsed JSON value and returns a status that is set only on failure, worded by the
 * chosen dialect. Write builds a JSON value in declared member order. TextWriter with Text writes
 * text directly and must equal SafeDump of what Write builds, at each indent. The last test covers
 * Validation's collected message.
 */
#include "core/json_record.h"

#include <gtest/gtest.h>

#include "core/json_text.h"
#include "core/validation.h"

namespace core::json {
namespace {

// The smallest nested record: Outer holds it singly and in a list, so nested reads and writes and
// their error prefixes can be checked.
struct Inner {
    std::optional<int64_t> N;
    // A function-local static, so the description is built once on first use and shared by every
    // read and write of Inner.
    static const Description<Inner>& JsonDescription() {
        static const Description<Inner> d{"Inner", "an inner record", {Field<&Inner::N>("n")}};
        return d;
    }
};

// One optional member per supported kind, plus a non-optional one and three members that differ
// only in their omission rule.
struct Outer {
    std::optional<std::string> S;
    std::optional<int64_t> I;
    std::optional<bool> B;
    std::optional<std::vector<std::string>> L;
    std::optional<Json> Any;
    std::optional<DateTime> When;
    std::optional<Inner> One;
    std::optional<std::vector<Inner>> Many;
    std::string Plain;
    std::optional<std::string> Empty, Never, Null;
    static const Description<Outer>& JsonDescription() {
        static const Description<Outer> d{"Outer", "an outer record", {
            Field<&Outer::S>("s"), Field<&Outer::I>("i"), Field<&Outer::B>("b"), Field<&Outer::L>("l"),
            Field<&Outer::Any>("any"), Field<&Outer::When>("when"), Field<&Outer::One>("one"),
            Field<&Outer::Many>("many"), Field<&Outer::Plain>("plain"), Field<&Outer::Empty>("empty", Omit::kEmpty),
            Field<&Outer::Never>("never", Omit::kNever), Field<&Outer::Null>("null", Omit::kNull),
        }};
        return d;
    }
};

// Reads under the API dialect, whose error texts are the "error unmarshalling property" form.
common::Status ReadApi(const char* text, Outer& out) { return Read(Json::parse(text), out, Dialect::kApi); }

// Plain is set beforehand so the test can show that an explicit null leaves a member as it was
// rather than clearing it.
TEST(JsonRecord, ReadsEveryKindDropsUnknownKeysAndKeepsWhatIsMissingOrNull) {
    Outer o;
    o.Plain = "kept";
    ASSERT_FALSE(ReadApi(R"({"s":"x","i":-5,"b":true,"l":["a"],"any":{"k":[1]},"when":"2020-05-01T12:00:00+02:00",
                             "one":{"n":1,"x":"dropped"},"many":[{"n":1},{"n":2}],"plain":null,"other":1})", o));
    EXPECT_EQ(o.S, "x");
    EXPECT_EQ(o.I, -5);
    EXPECT_EQ(o.B, true);
    EXPECT_EQ(o.L->at(0), "a");
    EXPECT_EQ((*o.Any)["k"][0], 1);
    // The +02:00 offset is normalised: 12:00 at +02:00 becomes 10:00 UTC, written with
    // milliseconds and a Z.
    EXPECT_EQ(o.When->String(), "2020-05-01T10:00:00.000Z");
    EXPECT_EQ(o.One->N, 1);
    EXPECT_EQ(o.Many->size(), 2u);
    EXPECT_EQ(o.Plain, "kept");
    // A key absent from the document leaves its optional member unset.
    EXPECT_FALSE(o.Empty);
}

// "s" is present exactly, so "S" is ignored; "i" is absent, so "I" is taken as the key that
// differs only in case.
TEST(JsonRecord, ExactKeyFirstThenOneThatDiffersOnlyInCase) {
    Outer o;
    ASSERT_FALSE(ReadApi(R"({"S":"upper","s":"exact","I":7})", o));
    EXPECT_EQ(o.S, "exact");
    EXPECT_EQ(o.I, 7);
}

// An error inside a nested record or list gains an "as Inner" prefix naming the record type, ahead
// of the inner member's own message.
TEST(JsonRecord, ApiWordingOfWrongTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"i":"5"})", "error unmarshalling property 'i': expected an integer, found string"},
        {R"({"i":1.5})", "error unmarshalling property 'i': number 1.5 is not an integer"},
        {R"({"i":18446744073709551615})", "error unmarshalling property 'i': number 18446744073709551615 overflows a 64-bit integer"},
        {R"({"s":5})", "error unmarshalling property 's': expected a string, found number"},
        {R"({"b":"true"})", "error unmarshalling property 'b': expected a boolean, found string"},
        {R"({"l":["a",1]})", "error unmarshalling property 'l': expected a list of strings, found number"},
        {R"({"many":[{"n":1},{"n":"2"}]})",
         "error unmarshalling property 'many' as Inner: error unmarshalling property 'n': expected an integer, found string"},
        {R"({"many":{"n":1}})", "error unmarshalling property 'many' as Inner: cannot read a JSON object as a list"},
        {R"({"one":[1]})", "error unmarshalling property 'one' as Inner: cannot read a JSON array as an object"},
    };
    for (const auto& [doc, error] : cases) {
        Outer o;
        auto st = ReadApi(doc, o);
        // A set status means the read failed, so the message can be compared.
        ASSERT_TRUE(st) << doc;
        EXPECT_EQ(st->message, error) << doc;
    }
    Outer o;
    // A top-level value of the wrong kind fails without any property prefix.
    EXPECT_EQ(Read(Json::array(), o, Dialect::kApi)->message, "cannot read a JSON array as an object");
}

// The document dialect names the found kind and the field's Go-style type instead, and accepts
// floats with no fractional part.
TEST(JsonRecord, DocumentWordingAndWholeNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"i":"5"})", "json: cannot read string into field \"i\" of type int64"},
        {R"({"i":1.5})", "json: cannot read number 1.5 into field \"i\" of type int64"},
        {R"({"i":18446744073709551615})", "json: number 18446744073709551615 overflows field \"i\" of type int64"},
        {R"({"b":1})", "json: cannot read number into field \"b\" of type bool"},
        {R"({"s":true})", "json: cannot read bool into field \"s\" of type string"},
    };
    for (const auto& [doc, error] : cases) {
        Outer o;
        auto st = Read(Json::parse(doc), o, Dialect::kDocument);
        ASSERT_TRUE(st) << doc;
        EXPECT_EQ(st->message, error) << doc;
    }
    Outer o;
    // 443.0 is read as the integer 443, and an empty string for a date-time leaves When unset
    // instead of failing.
    ASSERT_FALSE(Read(Json::parse(R"({"i":443.0,"when":""})"), o, Dialect::kDocument));
    EXPECT_EQ(o.I, 443);
    EXPECT_FALSE(o.When);
    // The top-level error names the record by its description text, here "an outer record".
    EXPECT_EQ(Read(Json::parse("[]"), o, Dialect::kDocument)->message, "json: cannot read array into an outer record");
}

TEST(JsonRecord, WritesDeclaredOrderUnderEachOmissionRule) {
    Outer o;
    // Unset, only these are written: Plain is not optional, kNever writes "" for an unset string,
    // kNull writes null; the default and kEmpty omit it.
    EXPECT_EQ(Write(o).dump(), R"({"plain":"","never":"","null":null})");
    o.S = "x";
    // Json keeps object keys sorted, so Any comes out with "a" before "b" at every level.
    o.Any = Json::parse(R"({"b":1,"a":{"d":1,"c":2}})");
    // An empty string under kEmpty is omitted just as an unset one is; it appears only once
    // non-empty, as checked below.
    o.Empty = "";
    o.Never = "n";
    o.When = DateTime::Parse("2020-05-01T10:00:00Z").value();
    // An Inner with nothing set is written as {} inside the list.
    o.Many = std::vector<Inner>{Inner{3}, Inner{}};
    EXPECT_EQ(Write(o).dump(),
              R"({"s":"x","any":{"a":{"c":2,"d":1},"b":1},"when":"2020-05-01T10:00:00.000Z","many":[{"n":3},{}],)"
              R"("plain":"","never":"n","null":null})");
    o.Empty = "e";
    EXPECT_EQ(Write(o)["empty"], "e");
}

// Every kind under the rules that write something when unset, and under
// kEmpty, for the text writer's comparison with the value writer.
struct Kinds {
    // Paired members: the plain one uses a rule that writes something when unset, the one ending
    // in E uses kEmpty.
    std::optional<int64_t> I, IE;
    std::optional<bool> B, BE;
    std::optional<std::vector<std::string>> L, LE;
    std::optional<Json> Any, AnyE;
    std::optional<AnyObject> Obj;
    std::optional<std::vector<Json>> Values;
    std::optional<DateTime> When;
    std::optional<Inner> One, OneE;
    std::optional<std::vector<Inner>> Many;
    std::optional<std::string> S, Gone;
    int64_t PlainI = 0;
    static const Description<Kinds>& JsonDescription() {
        static const Description<Kinds> d{"Kinds", "kinds", {
            Field<&Kinds::I>("i", Omit::kNever), Field<&Kinds::IE>("ie", Omit::kEmpty),
            Field<&Kinds::B>("b", Omit::kNever), Field<&Kinds::BE>("be", Omit::kEmpty),
            Field<&Kinds::L>("l", Omit::kNever), Field<&Kinds::LE>("le", Omit::kEmpty),
            Field<&Kinds::Any>("any", Omit::kNever), Field<&Kinds::AnyE>("anye", Omit::kEmpty),
            Field<&Kinds::Obj>("obj", Omit::kNever), Field<&Kinds::Values>("values", Omit::kNever),
            Field<&Kinds::When>("when", Omit::kNever), Field<&Kinds::One>("one", Omit::kNever),
            Field<&Kinds::OneE>("onee", Omit::kNull), Field<&Kinds::Many>("many", Omit::kNever),
            Field<&Kinds::S>("s", Omit::kNever), Field<&Kinds::Gone>("gone", Omit::kNotWritten),
            Field<&Kinds::PlainI>("plain_i", Omit::kEmpty),
        }};
        return d;
    }
};

// Three states (unset, empty, full) at three indents must give identical text from both writers.
TEST(JsonRecord, TextWriterWritesWhatTheValueWriterWrites) {
    Kinds unset;
    Kinds empty;
    empty.IE = 0;
    empty.BE = false;
    empty.LE = std::vector<std::string>{};
    empty.AnyE = Json::object();
    empty.Many = std::vector<Inner>{};
    empty.Values = std::vector<Json>{};
    empty.Obj = AnyObject(Json::object());
    Kinds full;
    // Written as a subtraction because 9223372036854775808 does not fit in int64 as a literal.
    full.I = -9223372036854775807 - 1;
    full.IE = 7;
    full.B = true;
    // Quotes, a backslash, HTML characters and non-ASCII bytes, so both writers' escaping and byte
    // replacement are compared.
    full.L = std::vector<std::string>{"a", "\"q\" \\ <&>", "\xc3\xa4\xe4\xb8\x96", "bad\xff"};
    full.Any = Json::parse(R"({"z":[1,2.5,{"y":null,"x":[]}],"a":"\u0001","m":{}})");
    full.AnyE = Json::parse("[[],{}]");
    full.Obj = AnyObject(Json::parse(R"({"k":{"j":true}})"));
    full.Values = std::vector<Json>{Json(1), Json::parse(R"({"b":1,"a":2})"), Json()};
    full.When = DateTime::Parse("2020-05-01T10:00:00Z").value();
    full.One = Inner{5};
    full.OneE = Inner{};
    full.Many = std::vector<Inner>{Inner{1}, Inner{}};
    full.S = "line\nbreak\ttab";
    // Set under kNotWritten, so both writers must agree on skipping a member that holds a value.
    full.Gone = "never written";
    full.PlainI = 3;
    Outer outer;
    outer.S = "x";
    outer.Many = std::vector<Inner>{Inner{3}};
    // -1 is compact, 0 breaks lines without indenting, and 4 indents each level by four spaces.
    for (int indent : {-1, 0, 4}) {
        for (const Kinds* k : {&unset, &empty, &full}) {
            TextWriter w(indent);
            Text(w, *k);
            EXPECT_EQ(w.text(), SafeDump(Write(*k), indent)) << indent;
        }
        TextWriter w(indent);
        Text(w, outer);
        EXPECT_EQ(w.text(), SafeDump(Write(outer), indent)) << indent;
    }
}

// Keys are written in one step when plain and separators from a fixed run
// of spaces: a key that needs escaping and nesting deeper than that run
// must come out as the library writes them too.
TEST(JsonRecord, TextWriterWritesEscapedKeysAndDeepNesting) {
    // 40 levels at indent 4 reach 160 spaces, past the 128-space run in json_text.cpp, so the
    // slower separator branch runs.
    constexpr int kDepth = 40;  // 160 spaces deep at indent 4
    const Json any = Json::parse(R"({"b":[1,{"c":[],"d":{"e":null}}],"a":{}})");
    // Wrapped 40 times in single-element arrays to build the expected nesting.
    Json deep = {{"any", any}, {"deep", "x"}};
    for (int i = 0; i < kDepth; ++i) deep = Json::array({deep});
    const Json expected = {{"plain", 1}, {"tab\there \"q\" \xc3\xa4", deep}};
    for (int indent : {-1, 0, 4}) {
        TextWriter w(indent);
        w.BeginObject();
        w.Key("plain");
        w.Integer(1);
        w.Key("tab\there \"q\" \xc3\xa4");
        // Element() comes before each value inside an array, as Key() does inside an object.
        for (int i = 0; i < kDepth; ++i) {
            w.BeginArray();
            w.Element();
        }
        w.BeginObject();
        w.Key("any");
        w.Any(any);
        w.Key("deep");
        w.String("x");
        w.EndObject();
        for (int i = 0; i < kDepth; ++i) w.EndArray();
        w.EndObject();
        EXPECT_EQ(w.text(), SafeDump(expected, indent)) << indent;
    }
}

// RequiredNotEmpty fails only on an empty string and Required only on an absent value, so "z" and
// "" pass; failures are listed in call order.
TEST(ValidationTest, Texts) {
    Validation v("GetZoneOptions");
    v.RequiredNotEmpty("InstanceID", "");
    v.RequiredNotEmpty("DnszoneID", "z");
    v.Required("Name", std::optional<std::string>());
    v.Required("Label", std::optional<std::string>(""));
    EXPECT_EQ(v.Result("getZoneOptions")->message,
              "getZoneOptions failed validation:\n"
              "field 'InstanceID' of GetZoneOptions is required and must not be empty\n"
              "field 'Name' of GetZoneOptions is required");
    // With no failures Result returns no status.
    EXPECT_FALSE(Validation("X").Result("x"));
}

}  // namespace
}  // namespace core::json
