/*
 * Tests the help rendering that RunRootCmdHelp installs, end to end on a small command tree, and
 * tests RewriteOptionValues directly with a table of cases. Each test builds its own Tree, so the
 * output streams start empty and the flag variables are fresh. Expected help texts are compared
 * whole, so any spacing change in the template, the column alignment or the rewriting shows up as
 * a failure.
 */
#include "plugin/commands/roothelp/root_help.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace plugin::commands {
namespace {

// Accepts any arguments and does nothing; it serves both as an argument validator and as a run
// function.
common::Status Nothing(cli::Command&, const std::vector<std::string>&) { return common::Ok(); }

// A small "dns" tree shaped like the plug-in's: a command with options of
// every listed kind, one with only a bool, one with no options of its own.
struct Tree {
    cli::Command root, create, remove, zones;
    // These are flag targets; output is bound to two flags, one of them hidden.
    std::string description, instance, output;
    int64_t ttl = 0;
    bool force = false;
    std::ostringstream out, err;

    // By default headings pass through untranslated.
    explicit Tree(Translate translate = [](const std::string& s) { return s; }) {
        // Sorting is switched off so commands are listed in registration order. The setting is
        // global, so every Tree sets it again.
        cli::EnableCommandSorting = false;
        root.use = "dns";
        root.short_text = "Manage Tarvel Dodud EZI Divediri.";
        root.long_text = "dns command [command options] [arguments...]\n";
        // Errors and usage are silenced, so a run leaves the error stream empty and only the
        // installed help output is checked.
        root.silence_errors = root.silence_usage = true;

        create.use = "zone-create";
        create.short_text = "Create a zone";
        create.long_text =
            "dns zone-create NAME [-d DESCRIPTION] [--ttl TTL] [-f] [-i INSTANCE] [--output FORMAT]\n\n"
            "ARGUMENTS: \n\t NAME: zone name.\n\t Second line.";
        // Flags keep their declaration order, which kCreateHelp depends on.
        create.SetSortFlags(false);
        auto& f = create.Flags();
        f.StringVar(&description, "description", "d", "", "Zone description");
        f.Int64Var(&ttl, "ttl", "", 900, "Time to live in seconds");
        f.BoolVar(&force, "force", "f", false, "Skip confirmation");
        f.StringVar(&instance, "instance", "i", "", "Instance name or ID.");
        f.StringVar(&output, "output", "", "", "Specify output format, only JSON is supported now.");
        // The hidden flag must not appear in kCreateHelp.
        f.StringVar(&output, "deprecated-short-output", "o", "", "");
        (void)f.MarkHidden("deprecated-short-output");
        // This validator lets "zone-create a b --help" pass argument checking.
        create.args = Nothing;
        create.run = Nothing;

        remove.use = "permitted-network-remove";
        remove.short_text = "Remove a permitted network";
        remove.long_text = "dns permitted-network-remove ID [-f]";
        remove.SetSortFlags(false);
        remove.Flags().BoolVar(&force, "force", "f", false, "Force");
        remove.run = Nothing;

        zones.use = "zones";
        zones.short_text = "List zones";
        zones.long_text = "dns zones";
        zones.run = Nothing;

        // Registered as create, zones, remove, which is exactly the order kRootHelp lists them in.
        root.AddCommand(&create);
        root.AddCommand(&zones);
        root.AddCommand(&remove);
        // Help is installed on the root only; the sub-commands' output shows they inherit it.
        RunRootCmdHelp(root, std::move(translate), out);
    }

    // Returns the status and the command that was resolved, which the tests check.
    cli::ExecuteResult Run(std::vector<std::string> args) { return cli::ExecuteC(root, args, out, err); }
};

// "help" is added by the framework and listed after the registered commands.
const char* const kRootHelp =
    "NAME:\n"
    "   dns - Manage Tarvel Dodud EZI Divediri.\n"
    "\n"
    "USAGE:\n"
    "   dns command [command options] [arguments...]\n"
    "\n"
    "COMMANDS:\n"
    "  zone-create              Create a zone\n"
    "  zones                    List zones\n"
    "  permitted-network-remove Remove a permitted network\n"
    "  help                     Help about any command\n"
    "  \n"
    "OPTIONS:\n"
    "  -h, --help   help for dns\n"
    "\n"
    "Use \"dns [command] --help\" for more information about a command.\n"
    "\n";

TEST(RootHelp, RootHelpListsCommandsInRegistrationOrderHelpLast) {
    // No arguments, the help command, and both help flags must all print the same root text.
    for (const auto& args : {std::vector<std::string>{}, {"help"}, {"--help"}, {"-h"}}) {
        Tree t;
        auto r = t.Run(args);
        ASSERT_FALSE(r.status) << r.status->message;
        // Only the "help" word resolves to the help command; the other forms resolve to the root.
        EXPECT_EQ(r.command->Name(), args.empty() || args[0] != "help" ? "dns" : "help");
        EXPECT_EQ(t.out.str(), kRootHelp) << ::testing::PrintToString(args);
        EXPECT_EQ(t.err.str(), "");
    }
}

// Every value shows as "value"; the int line keeps its usage column, the
// help line is untouched, and the bool line loses one space.
const char* const kCreateHelp =
    "NAME:\n"
    "   zone-create - Create a zone\n"
    "\n"
    "USAGE:\n"
    "   dns zone-create NAME [-d DESCRIPTION] [--ttl TTL] [-f] [-i INSTANCE] [--output FORMAT]\n"
    "\n"
    "ARGUMENTS: \n"
    "   NAME: zone name.\n"
    "   Second line.\n"
    "  \n"
    "OPTIONS:\n"
    "  -d, --description value    Zone description\n"
    "      --ttl value            Time to live in seconds (default 900)\n"
    "  -f, --force               Skip confirmation\n"
    "  -i, --instance value       Instance name or ID.\n"
    "      --output value         Specify output format, only JSON is supported now.\n"
    "  -h, --help                 help for zone-create\n";

// Arguments before --help do not stop help, and "help zone-create" must match the flag form.
TEST(RootHelp, SubCommandHelpShowsOptionsAsValue) {
    for (const auto& args : {std::vector<std::string>{"zone-create", "-h"},
                             {"zone-create", "a", "b", "--help"},
                             {"help", "zone-create"}}) {
        Tree t;
        auto r = t.Run(args);
        ASSERT_FALSE(r.status) << r.status->message;
        // For "help zone-create" the resolved command is "help" itself, which is also args[0].
        EXPECT_EQ(r.command->Name(), args[0]);
        EXPECT_EQ(t.out.str(), kCreateHelp) << ::testing::PrintToString(args);
    }
}

// A command with no flags of its own still gets an OPTIONS section holding the help line.
TEST(RootHelp, CommandWithOnlyTheHelpFlagStillShowsOptions) {
    Tree t;
    ASSERT_FALSE(t.Run({"zones", "-h"}).status);
    EXPECT_EQ(t.out.str(),
              "NAME:\n"
              "   zones - List zones\n"
              "\n"
              "USAGE:\n"
              "   dns zones\n"
              "  \n"
              "OPTIONS:\n"
              "  -h, --help   help for zones\n");
}

TEST(RootHelp, HelpAfterAFailureUsesTheSameRendering) {
    Tree t;
    // "x" is accepted as the argument, so this run succeeds without printing anything.
    ASSERT_FALSE(t.Run({"permitted-network-remove", "x"}).status);
    // What the entry point does after a usage error.
    ASSERT_FALSE(t.remove.HelpFunc()(t.remove, {"permitted-network-remove", "x"}));
    EXPECT_EQ(t.out.str(),
              "NAME:\n"
              "   permitted-network-remove - Remove a permitted network\n"
              "\n"
              "USAGE:\n"
              "   dns permitted-network-remove ID [-f]\n"
              "  \n"
              "OPTIONS:\n"
              "  -f, --force  Force\n"
              "  -h, --help    help for permitted-network-remove\n");
}

// Only these ids are translated; any other id falls back to itself.
TEST(RootHelp, HeadingsAreTranslated) {
    const std::map<std::string, std::string> catalogue = {
        {"NAME:", "NOM :"},
        {"USAGE:", "SYNTAXE :"},
        {"COMMANDS:", "COMMANDES :"},
        {"OPTIONS:", "OPTIONS DE COMMANDE :"},
        {"Use \"dns [command] --help\" for more information about a command.",
         "Utilisez \"dns [command] --help\" pour en savoir plus."},
    };
    Tree t([&](const std::string& id) {
        auto it = catalogue.find(id);
        return it == catalogue.end() ? id : it->second;
    });
    ASSERT_FALSE(t.Run({}).status);
    const std::string root = t.out.str();
    EXPECT_NE(root.find("NOM :\n   dns - "), std::string::npos) << root;
    EXPECT_NE(root.find("SYNTAXE :\n   dns command"), std::string::npos) << root;
    EXPECT_NE(root.find("COMMANDES :\n  zone-create "), std::string::npos) << root;
    // The OPTIONS block is found by its translated heading, which is what RunRootCmdHelp passes
    // on.
    EXPECT_NE(root.find("OPTIONS DE COMMANDE :\n  -h, --help   help for dns\n"), std::string::npos) << root;
    EXPECT_NE(root.find("\nUtilisez \"dns [command] --help\" pour en savoir plus.\n\n"), std::string::npos) << root;

    // The stream is cleared so the second check sees only zone-create's help.
    t.out.str("");
    ASSERT_FALSE(t.Run({"zone-create", "-h"}).status);
    // The int line keeps its column under a translated heading too.
    EXPECT_NE(t.out.str().find("      --ttl value            Time to live"), std::string::npos) << t.out.str();
}

TEST(RootHelp, TemplateErrorBecomesTheCommandFailure) {
    // Translating a heading into a template directive makes rendering fail, and that error must
    // come back as the run's status.
    Tree t([](const std::string& id) { return id == "NAME:" ? std::string("{{.Broken}}") : id; });
    auto r = t.Run({"zones", "--help"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, "template: can't evaluate field Broken of a command");
}

// Each case feeds RewriteOptionValues directly, without any rendering or alignment.
TEST(RewriteOptionValues, RewritesOnlyAfterTheHeading) {
    const std::string heading = "OPTIONS:";
    struct Case {
        std::string in, want;
    };
    // Covers text before the heading, a missing heading, type words shorter and longer than
    // "value", bool and help lines, a bare heading, and empty text.
    const Case cases[] = {
        // Before the heading nothing is a flag listing.
        {"dns x --name string\nOPTIONS:\n", "dns x --name string\nOPTIONS:\n"},
        {"no heading --name string   N\n", "no heading --name string   N\n"},
        {"OPTIONS:\n      --name string   N\n", "OPTIONS:\n      --name value    N\n"},
        {"OPTIONS:\n      --ttl int   N\n", "OPTIONS:\n      --ttl value N\n"},
        // Longer type names shorten the line.
        {"OPTIONS:\n      --tags strings   N\n", "OPTIONS:\n      --tags value    N\n"},
        {"OPTIONS:\n  -H, --header stringArray   N\n", "OPTIONS:\n  -H, --header value    N\n"},
        {"OPTIONS:\n  -f, --force   F\n  -h, --help    H\n", "OPTIONS:\n  -f, --force  F\n  -h, --help    H\n"},
        {"OPTIONS:\n  -h, --help   help for x\n", "OPTIONS:\n  -h, --help   help for x\n"},
        {"OPTIONS:", "OPTIONS:"},
        {"", ""},
    };
    // The input is printed alongside a failure so the failing case can be identified.
    for (const Case& c : cases) EXPECT_EQ(RewriteOptionValues(c.in, heading), c.want) << c.in;
}

}  // namespace
}  // namespace plugin::commands
