/*
 * Exercises command dispatch through ExecuteC on a small tree: a root named dns with a zone-create
 * command that has flags and recording actions, and a zones command. Each test builds a fresh
 * Tree, runs one argument list from the root, and checks the returned command and status, the
 * order of entries in trace, the bound flag variables, and what reached the out and err streams.
 * Help output, the help command added to the root, sub-command sorting under a global switch,
 * usage-template failures and a seeded random sweep of command lines are all checked against exact
 * texts.
 */
#include "cli/command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cli {
namespace {

// A root with two sub-commands that record what ran.
struct Tree {
    // Tests compare r.command against the addresses of these members, so each Tree is used where
    // it was constructed.
    Command root, create, zones;
    std::string description;
    int64_t ttl = 0;
    // Each action appends one line here, so the order of validator, pre-run and run calls can be
    // checked.
    std::vector<std::string> trace;
    // Passed to ExecuteC; the tests expect help text on out and error and usage text on err.
    std::ostringstream out, err;

    Tree() {
        // Every Tree switches the global off so sub-commands list in the order they were added,
        // which kRootHelp relies on; CommandSortingFollowsTheGlobalSwitch changes it temporarily.
        EnableCommandSorting = false;
        root.use = "dns";
        root.short_text = "Manage DNS";
        // Silenced so that failing runs leave err empty unless a test turns these back on.
        root.silence_errors = root.silence_usage = true;

        create.use = "zone-create";
        create.short_text = "Create a zone";
        create.long_text = "dns zone-create NAME";
        // Keeps description listed before ttl, as the expected zone-create help text requires.
        create.SetSortFlags(false);
        create.Flags().StringVar(&description, "description", "d", "", "Description");
        create.Flags().Int64Var(&ttl, "ttl", "", 0, "TTL");
        // The validator demands exactly one argument; pre-run and run pass -1 and so accept any
        // count.
        create.args = Record("args", 1);
        create.pre_run = Record("pre", -1);
        create.run = Record("run", -1);

        zones.use = "zones";
        zones.short_text = "List zones";
        zones.run = Record("zones", -1);

        root.AddCommand(&create);
        root.AddCommand(&zones);
    }

    // An action that records its name and arguments; with `want` >= 0 it
    // fails unless given that many arguments.
    Action Record(std::string name, int want) {
        // The lambda captures this, so an action must not be called after its Tree is gone. For
        // name "args" and arguments {"a", "b"} the trace line is "args a b".
        return [this, name, want](Command&, const std::vector<std::string>& a) -> common::Status {
            std::string line = name;
            for (const auto& s : a) line += " " + s;
            trace.push_back(line);
            // With want 1 and two arguments, 2 != 1 fails with the one "Incorrect Usage." text
            // that the random sweep allows.
            if (want >= 0 && a.size() != static_cast<size_t>(want)) return common::Fail("Incorrect Usage. count");
            return common::Ok();
        };
    }

    // Every run starts at the root and yields the command found plus a status that is empty on
    // success.
    ExecuteResult Run(std::vector<std::string> args) { return ExecuteC(root, args, out, err); }
};

TEST(Execute, RunsValidatorPreRunAndRunWithPositionalArguments) {
    Tree t;
    // "-d" takes "web" and "--ttl" takes "-1" even though it starts with a dash, leaving "a.com"
    // as the only positional argument.
    auto r = t.Run({"zone-create", "-d", "web", "a.com", "--ttl", "-1"});
    ASSERT_FALSE(r.status) << r.status->message;
    EXPECT_EQ(r.command, &t.create);
    // The validator runs first, then pre-run, then run, each given the same positional arguments.
    EXPECT_EQ(t.trace, (std::vector<std::string>{"args a.com", "pre a.com", "run a.com"}));
    EXPECT_EQ(t.description, "web");
    EXPECT_EQ(t.ttl, -1);
    EXPECT_EQ(t.out.str(), "");
    EXPECT_EQ(t.err.str(), "");
}

TEST(Execute, OptionsMayComeBeforeTheCommandName) {
    Tree t;
    auto r = t.Run({"-d", "zones", "zone-create", "x"});
    // At the root "-d" is unknown and taken to carry a value, so the
    // command word is still found; parsing then knows "-d".
    ASSERT_FALSE(r.status) << r.status->message;
    EXPECT_EQ(r.command, &t.create);
    EXPECT_EQ(t.description, "zones");
}

TEST(Execute, ValidatorFailureStopsBeforeActions) {
    Tree t;
    // Two positional arguments against a validator that wants one.
    auto r = t.Run({"zone-create", "a", "b"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, "Incorrect Usage. count");
    EXPECT_EQ(r.command, &t.create);
    // Only the validator ran; pre-run and run never started.
    EXPECT_EQ(t.trace, std::vector<std::string>{"args a b"});
    EXPECT_EQ(t.err.str(), "");  // silenced on the root
}

TEST(Execute, FrameworkErrorsNameTheProblemAndTheCommandFound) {
    struct Case {
        std::vector<std::string> args;
        // A pointer to member names which command of each case's fresh Tree must be returned; null
        // skips that check.
        Command Tree::*command;
        std::string message;
    };
    // "zonez" is close enough to "zones" to get a suggestion, "frobnicate" gets none, and the
    // unknown help topic leaves the returned command unchecked.
    const Case cases[] = {
        {{"zonez"}, &Tree::root, "unknown command \"zonez\" for \"dns\"\n\nDid you mean this?\n\tzones\n"},
        {{"frobnicate"}, &Tree::root, "unknown command \"frobnicate\" for \"dns\""},
        {{"zone-create", "--foo"}, &Tree::create, "unknown flag: --foo"},
        {{"zone-create", "x", "--description"}, &Tree::create, "flag needs an argument: --description"},
        {{"zone-create", "x", "--ttl", "ten"}, &Tree::create, "bad value \"ten\" for flag --ttl: not a whole number"},
        {{"help", "nope"}, nullptr, "unknown help topic \"nope\" for \"dns\""},
    };
    for (const Case& c : cases) {
        Tree t;
        auto r = t.Run(c.args);
        ASSERT_TRUE(r.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status->message, c.message);
        if (c.command) {
            // Applies the member pointer to this iteration's Tree, not to a shared one.
            Command* want = &(t.*(c.command));
            EXPECT_EQ(r.command, want);
        }
        // Framework errors come before any action, so nothing is recorded.
        EXPECT_TRUE(t.trace.empty());
    }
}

TEST(Execute, PrintsErrorsAndUsageWhenNotSilenced) {
    Tree t;
    // Turning both off on the root makes the error and the usage text go to err.
    t.root.silence_errors = t.root.silence_usage = false;
    auto r = t.Run({"zones", "--nope"});
    ASSERT_TRUE(r.status);
    // rfind at position 0 is a prefix test: err must start with the error line followed by the
    // usage; anything after is not compared.
    EXPECT_EQ(t.err.str().rfind("Error: unknown flag: --nope\nUsage:\n  dns zones [flags]\n", 0), 0u) << t.err.str();
    EXPECT_EQ(t.out.str(), "");
}

// Sub-commands appear in the order added with help last, names padded to the width of
// "zone-create".
const char* const kRootHelp =
    "Manage DNS\n"
    "\n"
    "Usage:\n"
    "  dns [command]\n"
    "\n"
    "Available Commands:\n"
    "  zone-create Create a zone\n"
    "  zones       List zones\n"
    "  help        Help about any command\n"
    "\n"
    "Flags:\n"
    "  -h, --help   help for dns\n"
    "\n"
    "Use \"dns [command] --help\" for more information about a command.\n";

TEST(Execute, ShowsHelpForTheRootAloneAndForTheHelpCommand) {
    // Four ways to reach root help: no arguments, the help command, -h and --help.
    for (const auto& args : {std::vector<std::string>{}, {"help"}, {"-h"}, {"--help"}}) {
        Tree t;
        auto r = t.Run(args);
        ASSERT_FALSE(r.status) << r.status->message;
        EXPECT_EQ(t.out.str(), kRootHelp) << ::testing::PrintToString(args);
        EXPECT_TRUE(t.trace.empty());
    }
}

TEST(Execute, ShowsCommandHelpForHelpFlagAndHelpCommand) {
    const std::string want =
        "dns zone-create NAME\n"
        "\n"
        "Usage:\n"
        "  dns zone-create [flags]\n"
        "\n"
        "Flags:\n"
        "  -d, --description string   Description\n"
        "      --ttl int              TTL\n"
        "  -h, --help                 help for zone-create\n";
    // Extra positional words beside --help still give help, and --help before the command name at
    // the root also reaches zone-create.
    for (const auto& args : {std::vector<std::string>{"zone-create", "-h"},
                             {"zone-create", "a", "b", "c", "--help"},
                             {"help", "zone-create"},
                             {"--help", "zone-create"}}) {
        Tree t;
        auto r = t.Run(args);
        ASSERT_FALSE(r.status) << r.status->message;
        EXPECT_EQ(t.out.str(), want) << ::testing::PrintToString(args);
        EXPECT_TRUE(t.trace.empty()) << "help never runs the command";
    }
}

TEST(Execute, HelpCommandIsAddedOnceAndLast) {
    Tree t;
    // Running twice must not add a second help command.
    t.Run({"zones"});
    t.Run({"zones"});
    // Three sub-commands: create, zones and the help command.
    ASSERT_EQ(t.root.Commands().size(), 3u);
    EXPECT_EQ(t.root.Commands().back()->Name(), "help");
    EXPECT_FALSE(t.root.Commands().back()->IsAvailableCommand());
    EXPECT_EQ(t.zones.Flags().All().back()->name, "help");
    // create and zones keep the root's sub-commands available even though help is not, and the
    // root has no run action, so it is not runnable.
    EXPECT_TRUE(t.root.HasAvailableSubCommands());
    EXPECT_FALSE(t.root.Runnable());
}

TEST(Execute, HelpFlagIsNotStickyAcrossRuns) {
    Tree t;
    // The second run must execute zones, so a help flag given in the first run does not carry
    // over.
    t.Run({"zones", "-h"});
    EXPECT_TRUE(t.trace.empty());
    t.Run({"zones"});
    EXPECT_EQ(t.trace, std::vector<std::string>{"zones"});
}

TEST(Execute, CommandSortingFollowsTheGlobalSwitch) {
    Tree t;
    Command a;
    a.use = "a-first";
    a.run = t.Record("a", -1);
    t.root.AddCommand(&a);
    // With sorting off a new command goes after the existing ones.
    EXPECT_EQ(t.root.Commands().back(), &a);
    EnableCommandSorting = true;
    // Turning the switch on reorders Commands() without re-adding: "a-first" sorts before "help",
    // "zone-create" and "zones".
    EXPECT_EQ(t.root.Commands().front(), &a);
    EnableCommandSorting = false;
    // 11 is the length of "zone-create", the longest name among the root's sub-commands.
    EXPECT_EQ(a.NamePadding(), 11);
}

TEST(Execute, TemplateErrorsBecomeTheFailure) {
    Tree t;
    // A template that names an unknown field makes the help request fail with the template error.
    t.root.SetUsageTemplate("{{.Nope}}");
    auto r = t.Run({"zones", "-h"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, "template: can't evaluate field Nope of a command");
}

TEST(Execute, UsageThatAsksForItselfFailsInsteadOfLooping) {
    Tree t;
    // A usage template that embeds the usage string itself must fail rather than recurse.
    t.root.SetUsageTemplate("{{.UsageString}}");
    auto r = t.Run({"zones", "-h"});
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->message, "usage text refers to itself");
}

// Any command line ends in help, success or a clear framework error.
TEST(Execute, ArbitraryCommandLinesNeverBreakTheFramework) {
    // Words chosen to hit edge forms: empty and lone-dash words, "--", malformed long flags,
    // bundled shorthands, inline values and a near-miss command name.
    const std::vector<std::string> pool = {"zone-create", "zones", "help", "-h", "--help", "-d", "--description",
                                           "--description=", "--ttl", "-5", "x", "--", "-", "", "---", "--=",
                                           "-=", "-d=", "--ttl=1e3", "-dh", "-hd", "zonez", "\xff\t", "--help=no"};
    // A fixed seed makes every run try the same 3000 command lines.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        // A linear congruential step; uint32_t arithmetic wraps modulo 2^32, and the high bits
        // taken by the shift feed % n to give 0 to n-1.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> args;
        // len is drawn once, so each line has 0 to 6 words.
        for (uint32_t k = 0, len = next(7); k < len; ++k) args.push_back(pool[next(pool.size())]);
        Tree t;
        auto r = t.Run(args);
        ASSERT_NE(r.command, nullptr);
        if (!r.status) continue;
        const std::string& m = r.status->message;
        EXPECT_FALSE(m.empty());
        // Framework errors never say "Invalid", and "Incorrect Usage." comes only from the Record
        // validator.
        EXPECT_EQ(m.find("Invalid"), std::string::npos) << m;
        if (m.find("Incorrect Usage.") != std::string::npos) {
            EXPECT_EQ(m, "Incorrect Usage. count");  // only our validator says so
        }
    }
}

TEST(Command, NameAndPaths) {
    Tree t;
    // With argument text in use, Name is the first word and UseLine adds the parent path and
    // "[flags]".
    t.create.use = "zone-create NAME";
    EXPECT_EQ(t.create.Name(), "zone-create");
    EXPECT_EQ(t.create.CommandPath(), "dns zone-create");
    EXPECT_EQ(t.create.UseLine(), "dns zone-create NAME [flags]");
    Command owned_parent;
    owned_parent.use = "x";
    auto child = std::make_unique<Command>();
    child->use = "y";
    Command* raw = child.get();
    // The parent takes ownership; raw stays valid as long as owned_parent lives.
    owned_parent.AddCommand(std::move(child));
    EXPECT_EQ(raw->CommandPath(), "x y");
    // Making the parent a child of its own child would form a cycle, so the call adds nothing.
    raw->AddCommand(&owned_parent);  // a loop is refused
    EXPECT_FALSE(raw->HasSubCommands());
}

}  // namespace
}  // namespace cli
