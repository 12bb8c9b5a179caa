/*
 * Builds the framework command behind every plugin command and runs its pre-run. The constructor
 * fills cmd_ and points its pre_run and run callbacks at PreRun and the virtual Run. PreRun goes
 * through CheckFirst, then the steps declared with Prepares, then Check, and stops at the first
 * error. UsageLines and ArgumentLines give the usage as lists; LongUsage writes the same text in
 * one pass. The static validators return closures that check the number of positional arguments
 * before the pre-run.
 */
#include "plugin/command/base.h"

#include "hostsdk/terminal/color.h"
#include "plugin/constant/strings.h"
#include "plugin/errors/errors.h"
#include "plugin/i18n/i18n.h"

namespace plugin::command {

using hostsdk::terminal::CommandColor;
using hostsdk::terminal::EntityNameColor;

// Shared by the base Run and by every step that finds no context.
common::Error NotImplementedYet() { return common::Error("not implemented yet"); }

BaseCommand::BaseCommand(Dependencies& deps, std::string name, std::string short_text, UsagePatterns usage,
                         ArgsUsageTexts args_usage)
    : Name(std::move(name)), Usage(std::move(usage)), ArgsUsage(std::move(args_usage)), deps_(deps) {
    cmd_.use = Name;
    cmd_.short_text = std::move(short_text);
    // Long reads the Name, Usage and ArgsUsage members, which already hold the moved-in values.
    // The constructor parameters are moved-from at this point.
    cmd_.long_text = Long();
    // The entry point prints failures and help itself.
    cmd_.silence_errors = true;
    cmd_.silence_usage = true;
    cmd_.SetSortFlags(false);
    // The callbacks capture this. The header deletes copying, which also rules out implicit moves,
    // so the pointer stays valid as long as the command lives.
    cmd_.pre_run = [this](cli::Command&, const std::vector<std::string>& args) { return PreRun(args); };
    cmd_.run = [this](cli::Command&, const std::vector<std::string>& args) { return Run(args); };
}

// A null usage or arguments function gives monostate: no usage line and no ARGUMENTS section. The
// summary is translated here, once.
BaseCommand::BaseCommand(Dependencies& deps, const CommandInfo& info)
    : BaseCommand(deps, info.name, T(info.summary), info.usage ? info.usage() : UsagePatterns{},
                  info.arguments ? info.arguments() : ArgsUsageTexts{}) {}

// A status that tests true carries an error. Returning at the first one means later steps never
// run after a failure.
common::Status BaseCommand::PreRun(const std::vector<std::string>& args) {
    if (auto status = CheckFirst(args)) return status;
    if (auto status = Prepare()) return status;
    return Check(args);
}

common::Status BaseCommand::CheckFirst(const std::vector<std::string>&) { return common::Ok(); }

common::Status BaseCommand::Check(const std::vector<std::string>&) { return common::Ok(); }

common::Status BaseCommand::Prepare() {
    // A command that declares nothing prepares nothing.
    if (!preparation_) return common::Ok();
    // preparation_ has three states. Unset (Prepares never called) skips even Setup. kSetupOnly,
    // which is zero, runs Setup alone. Any other bits add their steps in the fixed order below.
    const unsigned steps = *preparation_;
    // The "@file" rule runs first, before anything reads JsonStr. The file itself is read only at
    // the end, so a bad instance or output option never reads it.
    if (steps & kJsonInput) ApplyJSONFileRule();
    if (auto status = Setup()) return status;
    // SetCrn relies on the CC and Client that Setup has just filled in.
    if (steps & kInstance) {
        if (auto status = SetCrn()) return status;
    }
    if (steps & kOutput) {
        if (auto status = ValidateOptionOutput()) return status;
    }
    if (steps & kJsonInput) return ParseJSONInput();
    return common::Ok();
}

common::Status BaseCommand::Run(const std::vector<std::string>&) { return NotImplementedYet(); }

// The help text names the instance-target command, coloured as a command.
void BaseCommand::AddFlagInstance() {
    cmd_.Flags().StringVar(
        &Instance, "instance", "i", "",
        T("Instance name or ID. If not set, the context instance specified by '{{.INSTANCESET}}' will be used.",
          {{"INSTANCESET", CommandColor("dns instance-target INSTANCE")}}));
}

void BaseCommand::AddFlagOutput() {
    // Both flags write the same Output field. ValidateOptionOutput later checks whichever value
    // ends up there.
    cmd_.Flags().StringVar(&Output, "output", "", "", T("Specify output format, only JSON is supported now."));
    // The old short form -o keeps working without being listed.
    cmd_.Flags().StringVar(&Output, "deprecated-short-output", "o", "", "");
    cmd_.Flags().MarkHidden("deprecated-short-output");
}

void BaseCommand::AddFlagJson(const std::string& usage) { cmd_.Flags().StringVar(&JsonStr, "json", "j", "", usage); }

namespace {

// Works for string_view words and for string arguments alike. For example, {"a","b"} with " "
// gives "a b", and an empty list gives "".
template <class Words>
std::string JoinWords(const Words& words, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) joined += separator;
        joined += words[i];
    }
    return joined;
}

}  // namespace

// One "dns NAME words" line per usage pattern.
std::vector<std::string> UsageLines(const std::string& name, const UsagePatterns& usage) {
    // Each variant shape gives zero or more patterns. Monostate gives none, so no usage line at
    // all.
    std::vector<std::string> patterns;
    if (const auto* text = std::get_if<std::string>(&usage)) {
        patterns.push_back(*text);
    } else if (const auto* words = std::get_if<UsageWords>(&usage)) {
        patterns.push_back(JoinWords(*words, " "));
    } else if (const auto* list = std::get_if<std::vector<UsageWords>>(&usage)) {
        for (const auto& words : *list) patterns.push_back(JoinWords(words, " "));
    }
    std::vector<std::string> lines;
    for (const auto& pattern : patterns) {
        // A command without usage words shows its bare name, not a trailing blank.
        lines.push_back(pattern.empty() ? "dns " + name : "dns " + name + " " + pattern);
    }
    return lines;
}

// The argument explanations as declared, or none.
std::optional<std::vector<std::string>> ArgumentLines(const ArgsUsageTexts& arguments) {
    // Monostate means no section. An empty string is still one (empty) explanation, and an empty
    // list is a section with no lines.
    if (const auto* text = std::get_if<std::string>(&arguments)) return std::vector<std::string>{*text};
    if (const auto* list = std::get_if<std::vector<std::string>>(&arguments)) return *list;
    return std::nullopt;
}

// Written into one text, without the lists UsageLines and ArgumentLines
// make: the metadata asks this of every command on every start.
std::string LongUsage(const std::string& name, const UsagePatterns& usage, const ArgsUsageTexts& arguments) {
    std::string text;
    // Most usage texts fit in this, so appending seldom reallocates.
    text.reserve(256);
    bool first = true;
    // Every line but the first is preceded by "\n\t ". An empty pattern stops right after the
    // name, matching the bare-name case in UsageLines.
    auto line = [&](const auto& appendPattern, bool empty) {
        if (!first) text += "\n\t ";
        first = false;
        text += "dns ";
        text += name;
        if (empty) return;
        text += ' ';
        appendPattern();
    };
    auto words = [&](const UsageWords& list) {
        bool empty = true;
        // Example: {"", ""} joins to " ", which is not empty. The line becomes "dns NAME" plus a
        // space plus " ", as UsageLines would write it.
        for (const auto& word : list) empty = empty && word.empty();
        // Joined words are empty only when every word is and there is at most one.
        empty = empty && list.size() <= 1;
        line([&] {
            for (size_t i = 0; i < list.size(); ++i) {
                if (i > 0) text += ' ';
                text += list[i];
            }
        }, empty);
    };
    if (const auto* pattern = std::get_if<std::string>(&usage)) {
        line([&] { text += *pattern; }, pattern->empty());
    } else if (const auto* list = std::get_if<UsageWords>(&usage)) {
        words(*list);
    } else if (const auto* lists = std::get_if<std::vector<UsageWords>>(&usage)) {
        for (const auto& list : *lists) words(list);
    }
    auto explain = [&](const std::string& explanation) {
        text += "\n\t ";
        text += explanation;
    };
    const auto* one = std::get_if<std::string>(&arguments);
    const auto* many = std::get_if<std::vector<std::string>>(&arguments);
    // Any declared arguments, even an empty string or an empty list, produce the heading. This
    // matches ArgumentLines returning a value for them.
    if (one != nullptr || many != nullptr) {
        text += "\n\n";
        text += constant::ARGUMENTS();
        text += constant::SPACE;
        if (one != nullptr) explain(*one);
        if (many != nullptr) {
            // The first explanation follows the heading's own line break.
            if (many->empty()) text += "\n\t ";
            for (const auto& explanation : *many) explain(explanation);
        }
    }
    return text;
}

// Calls the usage and arguments functions now; a null one counts as monostate.
std::string LongUsage(const CommandInfo& info) {
    return LongUsage(info.name, info.usage ? info.usage() : UsagePatterns{},
                     info.arguments ? info.arguments() : ArgsUsageTexts{});
}

std::vector<std::string> BaseCommand::UsageLines() const { return command::UsageLines(Name, Usage); }

std::optional<std::vector<std::string>> BaseCommand::ArgumentLines() const {
    return command::ArgumentLines(ArgsUsage);
}

std::string BaseCommand::Long() const { return LongUsage(Name, Usage, ArgsUsage); }

// Example: ("Per page.", 50, 1000) gives "Per page. Min: 50. Max: 1000.".
std::string BaseCommand::FlagUsage(const std::string& usage, int64_t min, int64_t max) {
    return usage + " " + T("Min: {{.Min}}.", {{"Min", std::to_string(min)}}) + " " +
           T("Max: {{.Max}}.", {{"Max", std::to_string(max)}});
}

// Any argument fails, and all of them are named, joined by spaces. For example, {"a","b"} gives
// "Unknown argument: a b" as a usage error.
cli::Action BaseCommand::None() {
    return [](cli::Command&, const std::vector<std::string>& args) -> common::Status {
        if (args.empty()) return common::Ok();
        return errors::InvalidUsageError(T("Unknown argument: {{.Arguments}}", {{"Arguments", JoinWords(args, " ")}}));
    };
}

// The name is captured by value because the closure outlives this call. No argument gives the
// input-missing error naming it; more than one argument is too many.
cli::Action BaseCommand::One(const std::string& name) {
    return [name](cli::Command&, const std::vector<std::string>& args) -> common::Status {
        if (args.empty()) return errors::InputMissing(name);
        if (args.size() > 1) return errors::InvalidUsageError(T("Too many inputs."));
        return common::Ok();
    };
}

cli::Action BaseCommand::ZoneID() { return One("DNS_ZONE_ID"); }

// Both zero and one argument give the message naming both arguments. Three or more are too many.
cli::Action BaseCommand::Two(const std::string& name1, const std::string& name2) {
    return [name1, name2](cli::Command&, const std::vector<std::string>& args) -> common::Status {
        if (args.size() < 2) {
            return errors::InvalidUsageError(T("'{{.ArgDomain}}' and '{{.ArgName}}' are both required.",
                                               {{"ArgDomain", EntityNameColor(name1)},
                                                {"ArgName", EntityNameColor(name2)}}));
        }
        if (args.size() > 2) return errors::InvalidUsageError(T("Too many inputs."));
        return common::Ok();
    };
}

cli::Action BaseCommand::WithZoneID(const std::string& name) { return Two("DNS_ZONE_ID", name); }

}  // namespace plugin::command
