/*
 * Tests the command reference on one hand-built command and on the whole registered tree. The
 * fixture registers one command with an option of each kind plus a hidden one. Each test describes
 * it with DescribeCommands, then looks for exact fragments in the output of ReferenceMarkdown and
 * ManPage, which covers how both formats escape text. The last test builds the real tree and
 * checks that the reference keeps registration order.
 */
#include "plugin/reference/command_reference.h"

#include <gtest/gtest.h>

#include "plugin/entry/startup.h"

namespace plugin::reference {
namespace {

// One command with every kind of option, a hidden one, a two-line argument
// explanation and texts that need escaping in both formats.
class ReferenceOfOneCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Each UsageWords entry becomes one usage line. The first argument text holds a newline
        // followed by indentation, so the description should split it into two lines and drop the
        // indentation. The second starts with a dot, which roff would otherwise read as a request
        // line.
        auto cmd = std::make_unique<command::BaseCommand>(
            deps, "thing-create", "Create a <thing> | fast.",
            std::vector<command::UsageWords>{{"NAME", "[--ttl TTL]"}, {"-j @FILE"}},
            std::vector<std::string>{"NAME is the name,\n\t a *word*.", ".dot first"});
        auto& flags = cmd->Cmd().Flags();
        // The usage spans two lines with leading blanks: Markdown joins them with <br> and the man
        // page with .br. The default "A|B" holds a table pipe that Markdown has to escape even
        // inside code.
        flags.StringVar(&text, "type", "t", "A|B", "The type.\n\t   Eg: '--type A'.");
        flags.Int64Var(&number, "ttl", "", 0, "Time to live.");
        flags.BoolVar(&on, "force", "f", false, "Skip the question.");
        flags.StringArrayVar(&many, "origins", "", {}, "An origin.");
        // A slice default shows bracketed and comma-joined: {"200","201"} becomes "[200,201]".
        flags.StringSliceVar(&list, "codes", "", {"200", "201"}, "Codes.");
        flags.StringVar(&secret, "old", "", "", "Gone.");
        // MarkHidden must report no error. The option can still be parsed but must be left out of
        // every output.
        ASSERT_FALSE(flags.MarkHidden("old"));
        // The root takes ownership, but the object stays where it was, so `flags` and the bound
        // variables below still belong to the registered command.
        root.Add(std::move(cmd));
    }

    command::Dependencies deps;
    command::RootCommand root;
    std::string text, secret;
    int64_t number = 0;
    bool on = false;
    // These hold the flag values. Only the kinds and defaults declared above matter to these
    // tests.
    std::vector<std::string> many, list;
};

TEST_F(ReferenceOfOneCommand, DescribesWhatHelpShows) {
    const auto commands = DescribeCommands(root);
    ASSERT_EQ(commands.size(), 1u);
    const CommandReference& c = commands[0];
    EXPECT_EQ(c.name, "thing-create");
    // Each usage line is "dns", then the command name, then its usage words joined by blanks.
    EXPECT_EQ(c.usage_lines, (std::vector<std::string>{"dns thing-create NAME [--ttl TTL]", "dns thing-create -j @FILE"}));
    EXPECT_EQ(c.argument_lines, (std::vector<std::string>{"NAME is the name,", "a *word*.", ".dot first"}));

    struct Expected {
        const char* name;
        const char* shorthand;
        const char* kind;
        const char* default_value;
    };
    // Zero defaults (0, false, an empty array) come out as an empty default_value, while a
    // non-empty string or slice is shown as is.
    const Expected expected[] = {{"type", "t", "text", "A|B"},
                                 {"ttl", "", "integer", ""},
                                 {"force", "f", "switch", ""},
                                 {"origins", "", "text, repeatable", ""},
                                 {"codes", "", "comma-separated list", "[200,201]"}};
    ASSERT_EQ(c.options.size(), std::size(expected));  // the hidden option is left out
    for (size_t i = 0; i < c.options.size(); ++i) {
        EXPECT_EQ(c.options[i].name, expected[i].name);
        EXPECT_EQ(c.options[i].shorthand, expected[i].shorthand) << expected[i].name;
        EXPECT_EQ(KindName(c.options[i].kind), expected[i].kind) << expected[i].name;
        EXPECT_EQ(c.options[i].default_value, expected[i].default_value) << expected[i].name;
    }
}

TEST_F(ReferenceOfOneCommand, MarkdownEscapesTextAndKeepsCodeReadable) {
    const std::string md = ReferenceMarkdown(DescribeCommands(root), "9.8.7");
    // Text outside code escapes <, >, | and *, while inside backticks only | is escaped. The
    // synopsis adds the CLI name in front of "dns". An empty default leaves an empty cell, "|  |".
    for (const char* part : {
             "| [`thing-create`](#thing-create) | Create a \\<thing\\> \\| fast. |\n",
             "\n## thing-create\n\nCreate a \\<thing\\> \\| fast.\n\n```\n"
             "tarvelcloud dns thing-create NAME [--ttl TTL]\ntarvelcloud dns thing-create -j @FILE\n```\n",
             "\nArguments:\n\n- NAME is the name,\n- a \\*word\\*.\n- .dot first\n",
             "| `-t`, `--type` | text | `A\\|B` | The type.<br>Eg: '--type A'. |\n",
             "| `--ttl` | integer |  | Time to live. |\n",
             "| `--codes` | comma-separated list | `[200,201]` | Codes. |\n",
         }) {
        EXPECT_NE(md.find(part), std::string::npos) << "missing:\n" << part << "\nin:\n" << md;
    }
    // The hidden --old option must appear nowhere in the page.
    EXPECT_EQ(md.find("--old"), std::string::npos);
}

TEST_F(ReferenceOfOneCommand, ManPageIsRoff) {
    const auto commands = DescribeCommands(root);
    // The file name joins the CLI name, "dns" and the command name with hyphens and adds section
    // ".1".
    EXPECT_EQ(ManPageFileName(commands[0]), "tarvelcloud-dns-thing-create.1");
    const std::string man = ManPage(commands[0], "9.8.7");
    // In roff every hyphen becomes \-, and the title is upper-case, while <, | and * stay as they
    // are. A leading dot gets \& in front. An option that takes a value adds \fIvalue\fR. The kind
    // and any default follow in parentheses, and a switch shows its kind alone.
    for (const char* part : {
             ".TH TARVELCLOUD\\-DNS\\-THING\\-CREATE 1 \"\" \"quillmere 9.8.7\" \"tarvelcloud dns\"\n",
             ".SH NAME\ntarvelcloud\\-dns\\-thing\\-create \\- Create a <thing> | fast.\n",
             ".SH SYNOPSIS\n.nf\ntarvelcloud dns thing\\-create NAME [\\-\\-ttl TTL]\n"
             "tarvelcloud dns thing\\-create \\-j @FILE\n.fi\n",
             ".SH ARGUMENTS\nNAME is the name,\n.br\na *word*.\n.br\n\\&.dot first\n",
             ".TP\n\\fB\\-t\\fR, \\fB\\-\\-type\\fR \\fIvalue\\fR\nThe type.\n.br\nEg: '\\-\\-type A'.\n.br\n"
             "(text; default A|B)\n",
             ".TP\n\\fB\\-f\\fR, \\fB\\-\\-force\\fR\nSkip the question.\n.br\n(switch)\n",
         }) {
        EXPECT_NE(man.find(part), std::string::npos) << "missing:\n" << part << "\nin:\n" << man;
    }
}

TEST(ReferenceOfTheTree, ListsEveryCommandInRegistrationOrder) {
    command::Dependencies deps;
    command::RootCommand root;
    // Registers the same commands a real run does, so the counts and positions below follow the
    // entry point.
    entry::RegisterCommands(root, deps);
    const auto commands = DescribeCommands(root);
    ASSERT_EQ(commands.size(), root.Commands().size());
    for (size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i].name, root.Commands()[i]->Cmd().Name());
    EXPECT_EQ(commands.front().name, "glb-create");
    // The first 36 end with "zone"; commands added later follow them.
    EXPECT_EQ(commands[35].name, "zone");
    EXPECT_EQ(commands[36].name, "zone-export");
    EXPECT_EQ(commands[37].name, "zone-import");
    EXPECT_EQ(commands[38].name, "zone-check");
    EXPECT_EQ(commands[39].name, "resource-record-search");
    EXPECT_EQ(commands.back().name, "resource-record-set");
}

}  // namespace
}  // namespace plugin::reference
