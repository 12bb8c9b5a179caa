#pragma once
// The base every command shares: its framework command, the options common
// to all commands, the long usage text, positional-argument checks,
// instance resolution, JSON input and output routing.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "common/error.h"
#include "hostsdk/crn/crn.h"
#include "hostsdk/terminal/ui.h"
#include "plugin/command/dependencies.h"
#include "plugin/models/instance.h"
#include "plugin/models/printable.h"

namespace plugin::command {

// Usage patterns: one line per inner list of words, one line for a list of
// words, one line for a text, nothing for monostate. The words are texts of
// static storage (literals and the usage constants): describing a command,
// which the metadata does for every command on every start, copies none.
using UsageWords = std::vector<std::string_view>;
using UsagePatterns = std::variant<std::monostate, std::string, UsageWords, std::vector<UsageWords>>;
// Argument explanations: a list of texts (one per line) or one text.
using ArgsUsageTexts = std::variant<std::monostate, std::string, std::vector<std::string>>;

class BaseCommand;

// What the host and the command line know of a command without building it:
// its name, its summary (a catalogue id, translated when shown), its usage
// lines and argument explanations (made when shown) and how to build it.
// Every command file defines one with designated initialisers:
//
//   const CommandInfo kZones{
//       .name = "zones",
//       .summary = "List zones for a given service instance.",
//       .usage = [] { return UsagePatterns{UsageWords{constant::USAGE_OPTIONS}}; },
//       .make = NewZonesCommand,
//   };
struct CommandInfo {
    const char* name = "";
    const char* summary = "";
    UsagePatterns (*usage)() = nullptr;
    ArgsUsageTexts (*arguments)() = nullptr;  // none when null
    std::unique_ptr<BaseCommand> (*make)(Dependencies&) = nullptr;
    // Whether a command line of this command (the words after its name)
    // works offline: no login, no instance, no request. Null: never.
    bool (*offline)(const std::vector<std::string>& args) = nullptr;
};

// A family's commands in registration order.
using CommandList = std::span<const CommandInfo* const>;

// One "dns NAME words" line per usage pattern.
std::vector<std::string> UsageLines(const std::string& name, const UsagePatterns& usage);
// The argument explanations as declared, or none.
std::optional<std::vector<std::string>> ArgumentLines(const ArgsUsageTexts& arguments);

// The usage text under USAGE: the usage lines, then the argument
// explanations, if any, under their heading.
std::string LongUsage(const std::string& name, const UsagePatterns& usage, const ArgsUsageTexts& arguments);
// The same for a command not built: its usage, made and translated now.
std::string LongUsage(const CommandInfo& info);

// The error every not-yet-available action returns.
common::Error NotImplementedYet();

// The preparation steps a command declares; the pre-run runs the declared
// ones in this order, then the command's own Check:
//   kJsonInput: the "@file" rule on --json (before anything else)
//   Setup (always)
//   kInstance:  the instance and its CRN (SetCrn)
//   kOutput:    the --output check
//   kJsonInput: reading the JSON file and checking the JSON text
enum Preparation : unsigned {
    kSetupOnly = 0,
    kInstance = 1u << 0,
    kOutput = 1u << 1,
    kJsonInput = 1u << 2,
    kInstanceAndOutput = kInstance | kOutput,
};

class BaseCommand {
public:
    BaseCommand(Dependencies& deps, std::string name, std::string short_text, UsagePatterns usage,
                ArgsUsageTexts args_usage = {});
    // Name, summary, usage and argument explanations from the command's `CommandInfo`.
    BaseCommand(Dependencies& deps, const CommandInfo& info);
    virtual ~BaseCommand() = default;
    BaseCommand(const BaseCommand&) = delete;
    BaseCommand& operator=(const BaseCommand&) = delete;

    cli::Command& Cmd() { return cmd_; }
    const cli::Command& Cmd() const { return cmd_; }

    // Fields the commands read and write.
    context::Context* CC = nullptr;
    api::PelnarClient* Client = nullptr;
    std::string Instance;  // --instance; the context instance's name once that is used
    std::string JsonStr;   // --json; after input parsing, the compact JSON text
    std::string JsonFile;
    std::string Output;    // --output; after validation "JSON" or empty
    hostsdk::crn::CRN Crn;
    std::string Name;
    UsagePatterns Usage;
    ArgsUsageTexts ArgsUsage;

    // Shared options.
    void AddFlagInstance();
    void AddFlagOutput();
    void AddFlagJson(const std::string& usage);

    // Pre-run steps.
    common::Status Setup();
    common::Status SetCrn();
    common::Status ValidateOptionOutput();
    // The "@file" convention: "@name" moves name into JsonFile.
    void ApplyJSONFileRule();
    // Reads JsonFile (compacted) into JsonStr and checks that JsonStr parses.
    common::Status ParseJSONInput();
    std::string GetServiceInstanceId() const;

    std::string CLIName() const;
    hostsdk::terminal::UI& UI();

    // Output; everything but the JSON document is suppressed in JSON mode.
    bool JSONMode() const { return !Output.empty(); }
    void Say(const std::string& text);
    void Warn(const std::string& text);
    void Ok();
    // Yes/no with default no; yes without asking in JSON mode.
    common::Result<bool> Prompt(const std::string& message);
    common::Status FormattedOutput(const nlohmann::ordered_json& value);
    common::Status Show(const models::Printable& record);

    // The usage text under USAGE: the usage lines, then the argument
    // explanations, if any, under their heading.
    std::string Long() const;
    // One "dns NAME words" line per usage pattern.
    std::vector<std::string> UsageLines() const;
    // The argument explanations as declared, or none.
    std::optional<std::vector<std::string>> ArgumentLines() const;
    static std::string FlagUsage(const std::string& usage, int64_t min, int64_t max);

    // Positional-argument validators.
    static cli::Action None();
    static cli::Action One(const std::string& name);
    static cli::Action ZoneID();
    static cli::Action Two(const std::string& name1, const std::string& name2);
    static cli::Action WithZoneID(const std::string& name);

protected:
    // The command's two phases; the framework calls them after the argument
    // check. The pre-run runs CheckFirst, the declared preparation, then
    // Check; without an override of Run the command is not available yet.
    virtual common::Status Run(const std::vector<std::string>& args);
    // Checks of the arguments alone that come before the preparation, so
    // that nothing is looked up for a malformed argument.
    virtual common::Status CheckFirst(const std::vector<std::string>& args);
    // The command's own checks, after its preparation.
    virtual common::Status Check(const std::vector<std::string>& args);

    // Declares the preparation steps (see Preparation); none by default.
    void Prepares(unsigned steps) { preparation_ = steps; }

    Dependencies& deps_;
    cli::Command cmd_;

private:
    common::Status PreRun(const std::vector<std::string>& args);
    common::Status Prepare();
    // --instance, else the context instance (whose name then fills Instance).
    common::Result<models::Instance> ResolveInstance();

    std::optional<unsigned> preparation_;
};

// JSON text with four-space indentation, keys in the value's order, <, > and
// & escaped as \u003c, \u003e, \u0026, invalid UTF-8 replaced.
std::string FormatJSON(const nlohmann::ordered_json& value);

}  // namespace plugin::command
