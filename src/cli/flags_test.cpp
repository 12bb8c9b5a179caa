/*
 * Tests FlagSet parsing and listing against exact results. A Fixture defines one flag of each
 * kind, including two flags that write the same variable, with sorting off so listings follow
 * definition order. Table-driven cases cover every accepted option form and every error text;
 * focused tests then cover list flags across two parses, a shared variable, definition mistakes,
 * and listing alignment and sorting.
 */
#include "cli/flags.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

// One set with every kind of flag, as a command would define it.
struct Fixture {
    std::string name, output;
    int64_t ttl = 0;
    bool force = false;
    std::vector<std::string> headers, tags;
    // FlagSet cannot be copied, so each case constructs its own Fixture.
    FlagSet flags;

    Fixture() {
        flags.StringVar(&name, "name", "n", "", "Name");
        flags.StringVar(&output, "output", "", "", "Output format");
        // A second flag writing output, reachable by -o, with empty usage.
        flags.StringVar(&output, "deprecated-short-output", "o", "", "");
        // The default 900 is stored at once, so cases without --ttl expect 900.
        flags.Int64Var(&ttl, "ttl", "t", 900, "Time to live");
        flags.BoolVar(&force, "force", "f", false, "Force");
        flags.StringArrayVar(&headers, "header", "H", {}, "Header");
        // A non-empty default, listed as "(default [x])" and replaced on first use.
        flags.StringSliceVar(&tags, "tags", "", {"x"}, "Tags");
        flags.SetSortFlags(false);
    }
};

TEST(FlagParse, AcceptsEveryForm) {
    struct Case {
        std::vector<std::string> args;
        std::string name;
        int64_t ttl;
        bool force;
        std::vector<std::string> positional;
    };
    // Notable rows: INT64_MIN parses because digits accumulate as a negative number, "--ttl=010"
    // stays decimal, and "-fn a" sets force before n takes the next word.
    const Case cases[] = {
        {{"--name", "a"}, "a", 900, false, {}},
        {{"--name=a=b"}, "a=b", 900, false, {}},
        {{"-n", "a"}, "a", 900, false, {}},
        {{"-na"}, "a", 900, false, {}},
        {{"-n=a"}, "a", 900, false, {}},
        {{"--name", "--force"}, "--force", 900, false, {}},  // the next word is the value
        {{"--name="}, "", 900, false, {}},
        {{"--force"}, "", 900, true, {}},
        {{"-f"}, "", 900, true, {}},
        {{"--force=false"}, "", 900, false, {}},
        {{"--force=true"}, "", 900, true, {}},
        {{"--force=F"}, "", 900, false, {}},
        {{"--ttl", "-5"}, "", -5, false, {}},
        {{"-t", "-9223372036854775808"}, "", INT64_MIN, false, {}},
        {{"--ttl=010"}, "", 10, false, {}},  // decimal, never octal
        {{"-t+7"}, "", 7, false, {}},
        {{"x", "--force", "y", "-n", "a", "z"}, "a", 900, true, {"x", "y", "z"}},
        {{"-", "", "x"}, "", 900, false, {"-", "", "x"}},
        {{"--", "--force", "-n"}, "", 900, false, {"--force", "-n"}},
        {{"-fn", "a"}, "a", 900, true, {}},  // bool letters may share a dash
    };
    // A fresh Fixture per case restores every default.
    for (const Case& c : cases) {
        Fixture f;
        auto st = f.flags.Parse(c.args);
        std::string label = ::testing::PrintToString(c.args);
        ASSERT_FALSE(st) << label << ": " << st->message;
        EXPECT_EQ(f.name, c.name) << label;
        EXPECT_EQ(f.ttl, c.ttl) << label;
        EXPECT_EQ(f.force, c.force) << label;
        EXPECT_EQ(f.flags.Args(), c.positional) << label;
    }
}

TEST(FlagParse, ReportsErrorsInLowerCaseWithoutUsageWords) {
    // ParseInt64 and ParseBool messages arrive wrapped by Flag::Set with the value and the flag
    // name; in "-fx", f is applied before x fails.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--foo"}, "unknown flag: --foo"},
        {{"--foo=1"}, "unknown flag: --foo"},
        {{"-x"}, "unknown shorthand flag: 'x' in -x"},
        {{"-fx"}, "unknown shorthand flag: 'x' in -fx"},
        {{"--name"}, "flag needs an argument: --name"},
        {{"-n"}, "flag needs an argument: 'n' in -n"},
        {{"--ttl", "x"}, "bad value \"x\" for flag --ttl: not a whole number"},
        {{"--ttl="}, "bad value \"\" for flag --ttl: not a whole number"},
        {{"--ttl", "1.5"}, "bad value \"1.5\" for flag --ttl: not a whole number"},
        {{"--ttl", "0x10"}, "bad value \"0x10\" for flag --ttl: not a whole number"},
        {{"--ttl", "9223372036854775808"}, "bad value \"9223372036854775808\" for flag --ttl: out of range"},
        {{"--force=maybe"}, "bad value \"maybe\" for flag --force: not true or false"},
        {{"---x"}, "bad flag syntax: ---x"},
        {{"--=x"}, "bad flag syntax: --=x"},
    };
    for (const auto& [args, message] : cases) {
        Fixture f;
        auto st = f.flags.Parse(args);
        ASSERT_TRUE(st) << ::testing::PrintToString(args);
        EXPECT_EQ(st->message, message);
        // Flag errors never carry "Invalid" or "Incorrect Usage.", which the command tests reserve
        // for other sources.
        EXPECT_EQ(st->message.find("Invalid"), std::string::npos);
        EXPECT_EQ(st->message.find("Incorrect Usage."), std::string::npos);
    }
}

TEST(FlagParse, ListFlagsReplaceTheDefaultThenAppend) {
    Fixture f;
    EXPECT_EQ(f.tags, std::vector<std::string>{"x"});
    // The first --tags replaces the default x with a and b, --tags=c appends, and -H keeps its
    // commas.
    ASSERT_FALSE(f.flags.Parse({"--tags", "a,b", "--tags=c", "-H", "k: v, w", "--header", "z"}));
    EXPECT_EQ(f.tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(f.headers, (std::vector<std::string>{"k: v, w", "z"}));  // no comma split
    EXPECT_TRUE(f.flags.Changed("tags"));
    EXPECT_FALSE(f.flags.Changed("name"));

    // A second parse starts afresh for "changed" and the first use replaces.
    ASSERT_FALSE(f.flags.Parse({"--header", "only"}));
    // "only" replaces both earlier headers because the new parse reset changed; tags was not
    // given, so Changed is false although it still holds a, b, c.
    EXPECT_EQ(f.headers, std::vector<std::string>{"only"});
    EXPECT_FALSE(f.flags.Changed("tags"));
}

TEST(FlagParse, TwoFlagsShareOneVariable) {
    Fixture f;
    // -o writes output through the second flag, so only that flag is marked changed.
    ASSERT_FALSE(f.flags.Parse({"-o", "json"}));
    EXPECT_EQ(f.output, "json");
    EXPECT_TRUE(f.flags.Changed("deprecated-short-output"));
    EXPECT_FALSE(f.flags.Changed("output"));
    ASSERT_FALSE(f.flags.Parse({"--output=Json"}));
    EXPECT_EQ(f.output, "Json");
}

TEST(FlagParse, DefinitionMistakesSurfaceAsErrors) {
    std::string a, b;
    FlagSet flags;
    flags.StringVar(&a, "name", "n", "", "");
    // The second "name" is recorded as a redefinition, reported even by a parse with no words.
    flags.StringVar(&b, "name", "", "", "");
    auto st = flags.Parse({});
    ASSERT_TRUE(st);
    EXPECT_EQ(st->message, "flag redefined: name");
    // A non-empty status: the flag does not exist.
    EXPECT_TRUE(flags.MarkHidden("missing"));
}

TEST(FlagUsages, ListsFlagsInDefinitionOrderWithAlignedUsages) {
    Fixture f;
    std::string quoted;
    bool on = true;
    f.flags.StringVar(&quoted, "label", "", "say \"hi\"", "Label");
    f.flags.BoolVar(&on, "wait", "", true, "Wait");
    // The hidden flag is left out, and widths come only from visible heads.
    ASSERT_FALSE(f.flags.MarkHidden("deprecated-short-output"));
    EXPECT_EQ(f.flags.FlagUsages(),
              "  -n, --name string          Name\n"
              "      --output string        Output format\n"
              "  -t, --ttl int              Time to live (default 900)\n"
              "  -f, --force                Force\n"
              "  -H, --header stringArray   Header\n"
              "      --tags strings         Tags (default [x])\n"
              "      --label string         Label (default \"say \\\"hi\\\"\")\n"
              "      --wait                 Wait (default true)\n");
}

TEST(FlagUsages, SortsByNameWhenSortingIsOn) {
    bool a = false, b = false;
    FlagSet flags;
    flags.BoolVar(&b, "beta", "", false, "B");
    flags.BoolVar(&a, "alpha", "", false, "A");
    // Sorted by default: the longest head "      --alpha" is 13 characters, so "      --beta" (12)
    // gets 13 - 12 + 3 = 4 spaces.
    EXPECT_EQ(flags.FlagUsages(), "      --alpha   A\n      --beta    B\n");
    flags.SetSortFlags(false);
    EXPECT_EQ(flags.FlagUsages(), "      --beta    B\n      --alpha   A\n");
}

}  // namespace
}  // namespace cli
