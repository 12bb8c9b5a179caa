/*
 * Tests BaseCommand against FakeContext, whose UI reads and writes string streams and which knows
 * only the instance "prod-dns". TestCommand is a bare BaseCommand named zone-create; the fixture
 * holds the context and Dependencies pointing at it. Cases cover the long usage text, the argument
 * validators, the output-format check, JSON input from a literal or a file, JSON formatting and
 * escaping, where output and questions go in JSON mode, and instance resolution. Cases that touch
 * the UI call Setup first, since UI() and the output methods go through CC.
 */
#include "plugin/command/base.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "hostsdk/terminal/terminal_ui.h"
#include "plugin/errors/errors.h"

namespace plugin::command {
namespace {

// A context whose UI writes to string streams and which knows one instance.
class FakeContext : public context::Context {
public:
    // in, out and err are declared before ui_, so they already exist when the UI is built on
    // references to them.
    FakeContext() : ui_(hostsdk::terminal::NewUI(in, out, err)) {}

    std::istringstream in;
    std::ostringstream out, err;
    bool has_context_instance = false;

    std::string APIEndpoint() const override { return "https://cloud.example"; }
    std::string CLIName() const override { return "tarvelcloud"; }
    hostsdk::terminal::UI& UI() override { return *ui_; }
    const std::vector<std::string>& Args() const override { return args_; }
    // No client: SetCrn returns right after storing the CRN, without setting an endpoint.
    api::PelnarClient* Client() override { return nullptr; }
    // No test may reach the plugin context; reaching it aborts the run.
    hostsdk::plugin::PluginContext& GetPluginContext() override { std::abort(); }
    std::string CurrentResourceGroupID() const override { return {}; }
    // has_context_instance switches between the "not set" error and the known instance.
    common::Result<models::Instance> GetContextInstance() override {
        if (!has_context_instance) return common::Error("Context instance is not set yet.");
        return Known();
    }
    // Only the exact name "prod-dns" resolves; any other name gives a "does not exist" error
    // naming it.
    common::Result<models::Instance> GetInstance(const std::string& text) override {
        if (text == "prod-dns") return Known();
        return common::Error("Instance " + text + " does not exist.");
    }
    common::Status SetContextInstance(const std::string&) override { return common::Ok(); }
    common::Status UnSetContextInstance() override { return common::Ok(); }
    common::Status InstancesRefresh(const std::vector<models::Instance>&) override { return common::Ok(); }
    common::Status AddInstance(const models::Instance&) override { return common::Ok(); }
    common::Status UpdateInstance(const models::Instance&) override { return common::Ok(); }
    common::Status DeleteInstance(const models::Instance&) override { return common::Ok(); }

private:
    // SetCrn parses this CRN; the instance test expects "1234-guid" as its service instance.
    static models::Instance Known() {
        models::Instance instance;
        instance.Name = "prod-dns";
        instance.Crn = "crn:v1:bluemix:public:dns-svcs:global:a/acc:1234-guid::";
        instance.ResourcePlanID = "plan-1";
        return instance;
    }
    std::vector<std::string> args_;
    std::unique_ptr<hostsdk::terminal::UI> ui_;
};

class TestCommand : public BaseCommand {
public:
    TestCommand(Dependencies& deps, UsagePatterns usage, ArgsUsageTexts args = {})
        : BaseCommand(deps, "zone-create", "Create a zone.", std::move(usage), std::move(args)) {}
};

struct BaseCommandTest : ::testing::Test {
    FakeContext context;
    // Declared after context, so the pointer it takes is to a member that already exists.
    Dependencies deps{&context};
};

TEST_F(BaseCommandTest, LongGivesOneUsageLinePerListAndTheArguments) {
    TestCommand two_lines(deps, std::vector<UsageWords>{{"A", "[-x X]"}, {"B"}},
                          std::vector<std::string>{"A is a.", "B is b."});
    EXPECT_EQ(two_lines.Long(),
              "dns zone-create A [-x X]\n\t dns zone-create B\n\nARGUMENTS:  \n\t A is a.\n\t B is b.");

    TestCommand one_line(deps, UsageWords{"DNS_ZONE_NAME", "[--output FORMAT]"}, std::string("X."));
    EXPECT_EQ(one_line.Long(), "dns zone-create DNS_ZONE_NAME [--output FORMAT]\n\nARGUMENTS:  \n\t X.");
    // The framework's long text is filled at construction and must equal Long().
    EXPECT_EQ(one_line.Cmd().long_text, one_line.Long());

    TestCommand text(deps, std::string("ID"));
    EXPECT_EQ(text.Long(), "dns zone-create ID");
    TestCommand nothing(deps, std::monostate{});
    // Monostate usage and no arguments give an empty text, not a bare "dns zone-create".
    EXPECT_EQ(nothing.Long(), "");
}

// LongUsage writes into one text; it must equal the usage lines and the
// argument explanations joined as they are listed, on every shape.
TEST(LongUsageTest, EqualsTheJoinedLinesForEveryShape) {
    // Joins lines with a separator between them, the way the usage lines are laid out.
    auto joined = [](const std::vector<std::string>& lines, const std::string& separator) {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? separator : "") + lines[i];
        return text;
    };
    // Edge shapes: empty text, empty word lists, one empty word, two empty words (which join to a
    // single space), an empty inner list, and a word with non-ASCII bytes and quotes.
    const UsagePatterns usages[] = {
        std::monostate{},
        std::string(),
        std::string("ID [--output FORMAT]"),
        UsageWords{},
        UsageWords{""},
        UsageWords{"", ""},
        UsageWords{"A", "", "[-x X]"},
        std::vector<UsageWords>{},
        std::vector<UsageWords>{{}, {"B"}, {"", "C"}, {"\xc3\xa4 \"q\""}},
    };
    // An empty string and an empty list must both still give the ARGUMENTS heading.
    const ArgsUsageTexts arguments[] = {
        std::monostate{}, std::string(), std::string("X is x."), std::vector<std::string>{},
        std::vector<std::string>{"A is a.", "", "B is b."},
    };
    for (const auto& usage : usages) {
        for (const auto& args : arguments) {
            std::string expected = joined(UsageLines("zone-create", usage), "\n\t ");
            if (const auto lines = ArgumentLines(args)) {
                expected += "\n\nARGUMENTS:  \n\t " + joined(*lines, "\n\t ");
            }
            // The two variant indices identify which shape failed.
            EXPECT_EQ(LongUsage("zone-create", usage, args), expected) << usage.index() << "/" << args.index();
        }
    }
}

TEST_F(BaseCommandTest, FlagUsageAppendsTheBounds) {
    EXPECT_EQ(BaseCommand::FlagUsage("Per page.", 50, 1000), "Per page. Min: 50. Max: 1000.");
}

TEST_F(BaseCommandTest, ValidatorsGiveUsageErrors) {
    cli::Command cmd;
    struct Case {
        cli::Action check;
        std::vector<std::string> args;
        std::string message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {BaseCommand::None(), {}, ""},
        {BaseCommand::None(), {"a", "b"}, "Incorrect Usage. Unknown argument: a b"},
        {BaseCommand::ZoneID(), {}, "Incorrect Usage. 'DNS_ZONE_ID' is required."},
        {BaseCommand::ZoneID(), {"z"}, ""},
        {BaseCommand::One("INSTANCE"), {"a", "b"}, "Incorrect Usage. Too many inputs."},
        {BaseCommand::WithZoneID("GLB_ID"), {"z"}, "Incorrect Usage. 'DNS_ZONE_ID' and 'GLB_ID' are both required."},
        {BaseCommand::Two("A", "B"), {"a", "b"}, ""},
        {BaseCommand::Two("A", "B"), {"a", "b", "c"}, "Incorrect Usage. Too many inputs."},
    };
    for (const auto& c : cases) {
        common::Status status = c.check(cmd, c.args);
        if (c.message.empty()) {
            // An empty status means the validator accepted the arguments.
            EXPECT_FALSE(status) << status->message;
        } else {
            ASSERT_TRUE(status) << c.message;
            EXPECT_EQ(status->message, c.message);
            EXPECT_TRUE(errors::IsInvalidUsage(*status));
        }
    }
}

TEST_F(BaseCommandTest, OutputFormatAcceptsJsonInAnyCase) {
    TestCommand cmd(deps, std::monostate{});
    cmd.AddFlagOutput();
    // Any letter case is accepted and rewritten to "JSON", which JSONMode and later checks rely
    // on.
    for (const char* value : {"json", "Json", "JSON"}) {
        cmd.Output = value;
        EXPECT_FALSE(cmd.ValidateOptionOutput());
        EXPECT_EQ(cmd.Output, "JSON");
    }
    cmd.Output = "xml";
    auto status = cmd.ValidateOptionOutput();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->message, "Unknow output format, only JSON is supported now.");
    // A bad format is a plain failure, not a usage error.
    EXPECT_FALSE(errors::IsInvalidUsage(*status));

    // -o is the hidden short form of --output.
    ASSERT_FALSE(cmd.Cmd().Flags().Parse({"-o", "json"}));
    EXPECT_EQ(cmd.Output, "json");
    EXPECT_TRUE(cmd.Cmd().Flags().Lookup("deprecated-short-output")->hidden);
}

TEST_F(BaseCommandTest, JsonInputFromFileLiteralOrInvalid) {
    std::string path = ::testing::TempDir() + "/base_test_input.json";
    {
        std::ofstream file(path);
        // The file holds line breaks, indentation, a space inside a string and the number 1.50.
        file << "{\n  \"name\": \"a b\",\n  \"ttl\": 1.50\n}\n";
    }
    TestCommand cmd(deps, std::monostate{});
    cmd.JsonStr = "@" + path;
    cmd.ApplyJSONFileRule();
    EXPECT_EQ(cmd.JsonFile, path);
    ASSERT_FALSE(cmd.ParseJSONInput());
    // Whitespace outside strings is gone, while the space inside "a b" and the number text "1.50"
    // stay as written.
    EXPECT_EQ(cmd.JsonStr, "{\"name\":\"a b\",\"ttl\":1.50}");
    std::remove(path.c_str());

    TestCommand literal(deps, std::monostate{});
    literal.JsonStr = "{\"name\": \"x\"}";
    literal.ApplyJSONFileRule();
    EXPECT_FALSE(literal.ParseJSONInput());
    // Literal JSON is checked but left as given, spaces included.
    EXPECT_EQ(literal.JsonStr, "{\"name\": \"x\"}");

    TestCommand invalid(deps, std::monostate{});
    invalid.JsonStr = "{name: x}";
    auto status = invalid.ParseJSONInput();
    ASSERT_TRUE(status);
    // Unquoted keys fail parsing with the JSON parse error and its fixed message.
    EXPECT_TRUE(status->Is(errors::kJSONParseError));
    EXPECT_EQ(status->message, "Unable to parse JSON");

    TestCommand missing(deps, std::monostate{});
    // Setting JsonFile directly skips the "@" rule; the read error names the missing file.
    missing.JsonFile = ::testing::TempDir() + "/no-such-file.json";
    status = missing.ParseJSONInput();
    ASSERT_TRUE(status);
    EXPECT_NE(status->message.find("No such file"), std::string::npos);

    // A device that never ends fails once the bound is passed, naming the file as given.
    TestCommand endless(deps, std::monostate{});
    endless.JsonStr = "@/dev/zero";
    endless.ApplyJSONFileRule();
    status = endless.ParseJSONInput();
    ASSERT_TRUE(status);
    // Reading stops at the input bound, so an endless device fails instead of reading forever.
    EXPECT_EQ(status->message, "/dev/zero is larger than 16 MiB");
}

TEST(FormatJSONTest, IndentsByFourKeepsOrderAndEscapesHtmlCharacters) {
    nlohmann::ordered_json value;
    // "zeta" is set before "alpha", and the output must keep that order rather than sort the keys.
    value["zeta"] = "<a href=\"x\">&</a>";
    value["alpha"] = nlohmann::ordered_json::array({1, 2});
    EXPECT_EQ(FormatJSON(value),
              "{\n    \"zeta\": \"\\u003ca href=\\\"x\\\"\\u003e\\u0026\\u003c/a\\u003e\",\n"
              "    \"alpha\": [\n        1,\n        2\n    ]\n}");
    // Invalid UTF-8 is replaced rather than failing the output.
    EXPECT_EQ(FormatJSON(nlohmann::ordered_json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

TEST_F(BaseCommandTest, JsonModeSuppressesMessagesAndAnswersYes) {
    TestCommand cmd(deps, std::monostate{});
    // Setup fills CC, without which every output call below would report "not implemented yet".
    ASSERT_FALSE(cmd.Setup());
    cmd.Output = "JSON";
    cmd.Say("progress");
    cmd.Ok();
    cmd.Warn("careful");
    // In JSON mode the prompt answers yes without reading any input.
    auto answer = cmd.Prompt("Really?");
    ASSERT_TRUE(answer.ok());
    EXPECT_TRUE(*answer);
    ASSERT_FALSE(cmd.FormattedOutput(nlohmann::ordered_json{{"id", "1"}}));
    // Only the document reaches standard output; Say, Ok and Warn wrote nothing anywhere.
    EXPECT_EQ(context.out.str(), "{\n    \"id\": \"1\"\n}\n");
    EXPECT_EQ(context.err.str(), "");

    cmd.Output.clear();
    // Outside JSON mode the answer "n" gives false, and the question shows the default-no marker.
    context.in.str("n\n");
    answer = cmd.Prompt("Really?");
    ASSERT_TRUE(answer.ok());
    EXPECT_FALSE(*answer);
    EXPECT_NE(context.out.str().find("Really? [y/N]"), std::string::npos);
}

// A record that gives its JSON text in pieces, the escaped bytes split
// across them.
struct PiecesRecord : models::Printable {
    common::Status Show(hostsdk::terminal::UI&) const override { return common::Ok(); }
    nlohmann::ordered_json ToJson() const override { return nlohmann::ordered_json::parse(JsonText()); }
    std::string JsonText() const override { return "[\n    \"<a href\",\n    \"b&c>\"\n]"; }
    void WriteJsonText(const std::function<void(std::string_view)>& write) const override {
        // The pieces include an empty one and cut through the strings. Each escaped byte is a
        // single character, so escaping piece by piece gives the same bytes as escaping the whole
        // text.
        for (std::string_view piece : {"[\n    \"<a", "", " href\",\n    \"b&", "c>\"\n", "]"}) write(piece);
    }
};

TEST_F(BaseCommandTest, JsonModeShowsARecordGivenInPiecesAsFormatJSONWouldWriteIt) {
    TestCommand cmd(deps, std::monostate{});
    cmd.Output = "json";
    ASSERT_FALSE(cmd.Setup());
    const PiecesRecord record;
    ASSERT_FALSE(cmd.Show(record));
    EXPECT_EQ(context.out.str(), FormatJSON(record.ToJson()) + "\n");
    // No raw '<', '>' or '&' may survive anywhere in the output.
    EXPECT_EQ(context.out.str().find_first_of("<>&"), std::string::npos) << context.out.str();
}

TEST_F(BaseCommandTest, JsonModeAsksEveryQuestionOnStandardError) {
    TestCommand cmd(deps, std::monostate{});
    cmd.Output = "json";
    // Setup in JSON mode sends prompts to standard error before the menu is shown.
    ASSERT_FALSE(cmd.Setup());
    context.in.str("2\n");
    auto index = cmd.UI().SelectOne({"a", "b"}, "Pick");
    ASSERT_TRUE(index.ok());
    // The user types "2", and the result is the zero-based index 1.
    EXPECT_EQ(*index, 1);
    EXPECT_EQ(context.out.str(), "");
    EXPECT_EQ(context.err.str(), "Pick\n1. a\n2. b\nEnter a number> 2\n");

    TestCommand tables(deps, std::monostate{});
    ASSERT_FALSE(tables.Setup());
    // The earlier read hit the end of the stream. str() alone does not reset its state, so clear()
    // must come first.
    context.in.clear();
    context.in.str("1\n");
    ASSERT_TRUE(tables.UI().SelectOne({"a"}, "Pick").ok());
    // Standard output holds only this command's menu; the first command's menu went to standard
    // error.
    EXPECT_EQ(context.out.str(), "Pick\n1. a\nEnter a number> 1\n");
}

TEST_F(BaseCommandTest, InstanceComesFromTheFlagOrTheContextInstance) {
    TestCommand cmd(deps, std::monostate{});
    ASSERT_FALSE(cmd.Setup());
    auto status = cmd.SetCrn();
    ASSERT_TRUE(status);
    // With no flag and no context instance, the context's error is returned unchanged.
    EXPECT_EQ(status->message, "Context instance is not set yet.");

    context.has_context_instance = true;
    ASSERT_FALSE(cmd.SetCrn());
    // The context instance's name fills Instance once it is used.
    EXPECT_EQ(cmd.Instance, "prod-dns");
    EXPECT_EQ(cmd.GetServiceInstanceId(), "1234-guid");

    TestCommand named(deps, std::monostate{});
    ASSERT_FALSE(named.Setup());
    named.Instance = "other";
    status = named.SetCrn();
    ASSERT_TRUE(status);
    // A named instance that does not resolve fails without falling back to the context instance.
    EXPECT_EQ(status->message, "Instance other does not exist.");
}

}  // namespace
}  // namespace plugin::command
