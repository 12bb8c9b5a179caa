/*
 * Checks that the quick cache reader and the JSON reader agree. For each sample text, the quick
 * reader either gives exactly the JSON reader's entries or declines and leaves its output
 * untouched. Texts are built by helpers that follow Save's layout, and a bulk test repeats the
 * comparison on two thousand entries.
 */
#include "plugin/context/instance_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin::context {
namespace {

// One cached instance as `Save` writes it, with `name` and `extra` members
// spliced into its record.
std::string Entry(const std::string& id, const std::string& name, const std::string& extra = "") {
    // The name is spliced in raw, so callers can pass escape sequences or raw bytes. `extra` lands
    // inside the object just before its closing brace, after fixed members of text, nested-object
    // and boolean kinds.
    return "\"" + id + "\":{\"object\":{\"id\":\"" + id + "\",\"guid\":\"g-" + name + "\",\"name\":\"" + name +
           "\",\"state\":\"active\",\"last_operation\":{\"async\":false,\"state\":\"succeeded\"},"
           "\"migrated\":true" +
           extra + "},\"expiration\":0}";
}

std::string File(const std::string& entries) { return "{\"version\":1,\"entries\":{" + entries + "}}"; }

// Entries are compared through their re-serialised JSON, one key=value line each in map order, so
// a difference in any member shows up as text.
std::string Dump(const CacheEntries& entries) {
    std::string out;
    for (const auto& [key, instance] : entries) out += key + "=" + instance.ToJson().dump() + "\n";
    return out;
}

// The quick road must give what the JSON road gives, or decline.
TEST(InstanceCacheFile, TheQuickReadGivesWhatTheJsonReadGivesOrDeclines) {
    const std::string a = Entry("crn:a", "alpha"), b = Entry("crn:b", "b\\u00e9ta \\\"q\\\" caf\xc3\xa9");
    const std::string context = Entry(kContextInstanceKey, "alpha");
    // Each case records whether the quick reader should accept it. The declined cases cover
    // duplicate keys, wrong types, trailing bytes, bad encoding and cut-short text.
    struct Case { std::string name, text; bool quick; } cases[] = {
        {"as saved", File(a + "," + b + "," + context), true},
        {"no entries", File(""), true},
        {"spaced out, entries first", " \n{ \"entries\" : { " + a + " } ,\r\n\t\"version\" : 1 }\n", true},
        {"unknown members everywhere", "{\"version\":1,\"note\":[1,{\"x\":null}],\"entries\":{\"crn:a\":{\"expiration\":5,"
                                       "\"object\":{\"name\":\"n\",\"future\":{\"deep\":[true]},\"plan_name\":null}}}}",
         true},
        {"escaped key", File("\"crn:\\u0061\":{\"object\":{\"name\":\"x\"}}"), true},
        {"members in another order", File("\"k\":{\"object\":{\"state\":\"s\",\"id\":\"i\",\"allow_cleanup\":false}}"), true},
        // Declined: the JSON road decides, and reads most of these as no cache at all.
        {"other version", "{\"version\":2,\"entries\":{" + a + "}}", false},
        {"version with a fraction", "{\"version\":1.0,\"entries\":{" + a + "}}", false},
        {"version as text", "{\"version\":\"1\",\"entries\":{" + a + "}}", false},
        {"no version", "{\"entries\":{" + a + "}}", false},
        {"no entries member", "{\"version\":1}", false},
        {"entries as a list", "{\"version\":1,\"entries\":[]}", false},
        {"entry without object", File("\"k\":{\"expiration\":0}"), false},
        {"null object", File("\"k\":{\"object\":null}"), false},
        {"wrong type", File(Entry("crn:a", "alpha", ",\"migrated\":\"yes\"")), false},
        {"member named only by case", File(Entry("crn:a", "alpha", ",\"Name\":\"other\"")), false},
        {"member twice", File(Entry("crn:a", "alpha", ",\"name\":\"again\"")), false},
        {"entry twice", File(a + "," + a), false},
        {"object twice", File("\"k\":{\"object\":{},\"object\":{}}"), false},
        {"version twice", "{\"version\":1,\"version\":1,\"entries\":{}}", false},
        {"text after the object", File(a) + "x", false},
        {"byte order mark", "\xef\xbb\xbf" + File(a), false},
        {"ill-formed UTF-8", File(Entry("crn:a", "\xc3")), false},
        {"cut short", File(a).substr(0, 40), false},
        {"empty object", "{}", false},
        {"empty file", "", false},
    };
    for (const auto& c : cases) {
        // quick_read starts with a sentinel entry, so a declined read can be seen to leave `out`
        // untouched.
        CacheEntries json_read, quick_read{{"untouched", {}}};
        const bool json_ok = ReadCacheEntries(c.text, json_read);
        const bool quick_ok = ReadCacheEntriesQuickly(c.text, quick_read);
        EXPECT_EQ(quick_ok, c.quick) << c.name;
        // The JSON reader's result is compared only when the quick reader accepts; a declined case
        // need not be readable by either reader.
        if (quick_ok) {
            EXPECT_TRUE(json_ok) << c.name;
            EXPECT_EQ(Dump(quick_read), Dump(json_read)) << c.name;
        } else {
            EXPECT_EQ(quick_read.size(), 1u) << c.name << ": a declined read leaves the entries as they were";
        }
    }
}

TEST(InstanceCacheFile, AFileWithThousandsOfInstancesReadsTheSameBothWays) {
    std::string entries;
    // The first entry gets no leading comma, which keeps the entries object well-formed.
    for (int i = 0; i < 2000; ++i) entries += (i ? "," : "") + Entry("crn:" + std::to_string(i), "bulk-" + std::to_string(i));
    CacheEntries json_read, quick_read;
    ASSERT_TRUE(ReadCacheEntries(File(entries), json_read));
    ASSERT_TRUE(ReadCacheEntriesQuickly(File(entries), quick_read));
    EXPECT_EQ(quick_read.size(), 2000u);
    EXPECT_EQ(Dump(quick_read), Dump(json_read));
}

}  // namespace
}  // namespace plugin::context
