/*
 * Builds and runs the command tree: registering and replacing sub-commands, resolving a command
 * line to the deepest named command, and running that command with option parsing, help and usage.
 * ExecuteC drives the run: it lends the root the caller's streams, adds the help sub-command, and
 * calls Find to walk down by non-option words. It then checks the leftover words, parses options,
 * and either shows help or runs the validator, pre-run and run actions. Help and usage functions,
 * templates and output streams are looked up on the command first and then on its ancestors, so
 * settings on the root reach every command that leaves them unset. Telling option values apart
 * from command words depends on each command's flag set, which is why the help flag is added
 * before words are stripped.
 */
#include "cli/command.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>
#include <string_view>

#include "cli/template.h"

namespace cli {

// Read by Commands() on every call; turning it off after a list was sorted leaves that sorted
// order in place.
bool EnableCommandSorting = true;

const char* const kDefaultHelpTemplate =
    "{{with (or .Long .Short)}}{{. | trimTrailingWhitespaces}}\n\n{{end}}"
    "{{if or .Runnable .HasSubCommands}}{{.UsageString}}{{end}}";

// Names are padded with rpad to NamePadding. The help command gets into the listing through its
// name, because IsAvailableCommand excludes it.
const char* const kDefaultUsageTemplate =
    "Usage:{{if .Runnable}}\n  {{.UseLine}}{{end}}{{if .HasAvailableSubCommands}}\n  {{.CommandPath}} [command]{{end}}"
    "{{if .HasAvailableSubCommands}}\n\nAvailable Commands:{{range .Commands}}"
    "{{if (or .IsAvailableCommand (eq .Name \"help\"))}}\n  {{rpad .Name .NamePadding }} {{.Short}}{{end}}{{end}}{{end}}"
    "{{if .HasAvailableLocalFlags}}\n\nFlags:\n{{.LocalFlags.FlagUsages | trimTrailingWhitespaces}}{{end}}"
    "{{if .HasAvailableSubCommands}}\n\nUse \"{{.CommandPath}} [command] --help\" for more information about a "
    "command.{{end}}\n";

namespace {

constexpr int kMinNamePadding = 11;
// Usage functions may render templates that ask for the usage again; stop
// such a loop instead of exhausting the stack.
constexpr int kMaxUsageDepth = 8;

// Whether an option word takes no value of its own (a bool flag of `flags`).
bool LongIsBool(const std::string& name, FlagSet& flags) {
    const Flag* f = flags.Lookup(name);
    return f && f->kind == FlagKind::Bool;
}

bool ShortIsBool(char letter, FlagSet& flags) {
    const Flag* f = flags.ShorthandLookup(letter);
    return f && f->kind == FlagKind::Bool;
}

// An option word whose value is the next word ("--name value", "-n value").
// Unknown options are taken to have one, like known non-bool ones.
bool TakesNextWord(const std::string& s, FlagSet& flags) {
    // An inline value ("--name=x") never consumes the next word, and neither do grouped shorts
    // like "-abc" or a lone "-".
    if (s.find('=') != std::string::npos) return false;
    // Unknown names count as taking a value, so in "--unknown foo" the word foo is hidden from the
    // command lookup.
    if (s.size() > 2 && s[0] == '-' && s[1] == '-') return !LongIsBool(s.substr(2), flags);
    if (s.size() == 2 && s[0] == '-' && s[1] != '-') return !ShortIsBool(s[1], flags);
    return false;
}

// The words of `args` that are neither options nor option values.
std::vector<std::string> StripFlags(const std::vector<std::string>& args, FlagSet& flags) {
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // Nothing after "--" is returned: those words are never command names.
        if (s == "--") break;
        if (TakesNextWord(s, flags)) {
            // Skips the value word. For example {"zone-create", "a.com", "-d", "web"} gives
            // {"zone-create", "a.com"} when -d is not a bool flag.
            ++i;
        } else if (!s.empty() && s[0] != '-') {
            words.push_back(s);
        }
    }
    return words;
}

// `args` without the first word equal to `x` that is not an option value.
std::vector<std::string> ArgsMinusFirst(const std::vector<std::string>& args, const std::string& x, FlagSet& flags) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "--") break;
        if (TakesNextWord(s, flags)) {
            ++i;
        } else if (!s.empty() && s[0] != '-' && s == x) {
            std::vector<std::string> out(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
            out.insert(out.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return out;
        }
    }
    // With no match, or with x only after "--", args come back unchanged.
    return args;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Edit distance (insertions, deletions, substitutions) kept in one rolling row, where diag holds
// the previous row's value at j-1. For example "zone-creat" against "zone-create" gives 1.
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string Suggestions(Command& cmd, const std::string& typed) {
    std::string out;
    std::string t = Lower(typed);
    for (Command* c : cmd.Commands()) {
        if (!c->IsAvailableCommand()) continue;
        std::string name = Lower(c->Name());
        // Matching ignores case: a name within two edits of the typed word, or one that starts
        // with it, is suggested. So "zone" suggests every available name beginning with zone.
        if (Distance(t, name) <= 2 || name.rfind(t, 0) == 0) out += "\t" + c->Name() + "\n";
    }
    return out.empty() ? "" : "\n\nDid you mean this?\n" + out;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A command with sub-commands but no validator of its own accepts no
// positional word at the root: that word was meant as a command name.
common::Status CheckCommandWord(Command& cmd, const std::vector<std::string>& rest) {
    // A validator, no sub-commands, or a parent turns the check off, so it only fires for a root
    // where Find stopped with words left. "dns zon" then fails with unknown command "zon" for
    // "dns", plus suggestions.
    if (cmd.args || !cmd.HasSubCommands() || cmd.HasParent()) return common::Ok();
    auto words = StripFlags(rest, cmd.Flags());
    if (words.empty()) return common::Ok();
    return common::Fail("unknown command " + Quoted(words[0]) + " for " + Quoted(cmd.CommandPath()) +
                        Suggestions(cmd, words[0]));
}

// Gives a command the streams of one execution and puts its own back after.
class StreamScope {
public:
    // Saves the command's own pointers, possibly null, so the destructor brings back inheritance
    // from the parent instead of keeping the streams borrowed here.
    StreamScope(Command& cmd, std::ostream& out, std::ostream& err)
        : cmd_(cmd), out_(cmd.OutStream()), err_(cmd.ErrStream()) {
        cmd.SetOut(&out);
        cmd.SetErr(&err);
    }
    ~StreamScope() {
        cmd_.SetOut(out_);
        cmd_.SetErr(err_);
    }
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;

private:
    Command& cmd_;
    std::ostream* out_;
    std::ostream* err_;
};

}  // namespace

Command::Command() = default;
Command::~Command() = default;

namespace {

// The first word of a use line. Found by hand: the lookup of a command line's
// command asks it of every command, and find_first_of searched its set for
// every byte.
std::string_view FirstWord(std::string_view use) {
    // Blank means space, tab or newline, and leading blanks are skipped. So "  zone-create NAME"
    // names zone-create, and an empty use gives an empty name.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    size_t start = 0;
    while (start < use.size() && blank(use[start])) ++start;
    size_t end = start;
    while (end < use.size() && !blank(use[end])) ++end;
    return use.substr(start, end - start);
}

}  // namespace

std::string Command::Name() const { return std::string(FirstWord(use)); }

std::string Command::CommandPath() const {
    return parent_ ? parent_->CommandPath() + " " + Name() : Name();
}

std::string Command::UseLine() const {
    std::string line = parent_ ? parent_->CommandPath() + " " + use : use;
    // A use that already mentions [flags] is left as it is, so the marker is never doubled.
    if (flags_.HasAvailableFlags() && line.find("[flags]") == std::string::npos) line += " [flags]";
    return line;
}

Command& Command::Root() {
    Command* c = this;
    while (c->parent_) c = c->parent_;
    return *c;
}

void Command::AddCommand(Command* child) {
    // Null, self and any ancestor are refused (the loop walks up from this), which keeps the tree
    // free of cycles. A child of another command is detached first, and adding the same child
    // twice does nothing.
    if (!child || child == this) return;
    for (Command* c = this; c; c = c->parent_)
        if (c == child) return;  // would make a loop
    if (child->parent_ && child->parent_ != this) child->parent_->RemoveCommand(child);
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) return;
    child->parent_ = this;
    children_.push_back(child);
    children_sorted_ = false;
}

void Command::AddCommand(std::unique_ptr<Command> child) {
    if (!child) return;
    Command* raw = child.get();
    // owned_ keeps the command alive even after it is removed from children_.
    owned_.push_back(std::move(child));
    AddCommand(raw);
}

void Command::RemoveCommand(Command* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // Only unlinks the child; ownership held in owned_ or help_command_ is not touched.
    child->parent_ = nullptr;
}

void Command::ReplaceCommand(Command* child, Command* replacement) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || !replacement || replacement == child) return;
    if (replacement->parent_) replacement->parent_->RemoveCommand(replacement);
    // Searched again because removing replacement from this same list may have shifted child's
    // position and invalidated the iterator.
    it = std::find(children_.begin(), children_.end(), child);
    *it = replacement;
    replacement->parent_ = this;
    child->parent_ = nullptr;
    children_sorted_ = false;
}

const std::vector<Command*>& Command::Commands() {
    if (EnableCommandSorting && !children_sorted_) {
        // The sort is stable, so commands with equal names keep insertion order. Find and the
        // listings both see the sorted order.
        std::stable_sort(children_.begin(), children_.end(),
                         [](const Command* a, const Command* b) { return a->Name() < b->Name(); });
        children_sorted_ = true;
    }
    return children_;
}

bool Command::HasAvailableSubCommands() const {
    return std::any_of(children_.begin(), children_.end(), [](const Command* c) { return c->IsAvailableCommand(); });
}

bool Command::IsAvailableCommand() const {
    if (!deprecated.empty() || hidden) return false;
    // The built-in help command is listed through its name, not as available.
    if (parent_ && parent_->help_command_.get() == this) return false;
    return Runnable() || HasAvailableSubCommands();
}

int Command::NamePadding() const {
    size_t longest = 0;
    if (parent_)
        for (const Command* c : parent_->children_) longest = std::max(longest, c->Name().size());
    return std::max(kMinNamePadding, static_cast<int>(longest));
}

void Command::InitDefaultHelpFlag() {
    // Cleared before the existing-flag check, so each call starts the bound value at false.
    help_value_ = false;
    if (flags_.Lookup("help")) return;
    std::string name = Name();
    // The shorthand h is given only when no other flag has taken it; otherwise the help flag has
    // no shorthand.
    flags_.BoolVar(&help_value_, "help", flags_.ShorthandLookup('h') ? "" : "h", false,
                   "help for " + (name.empty() ? std::string("this command") : name));
}

void Command::InitDefaultHelpCmd() {
    if (!HasSubCommands()) return;
    if (!help_command_) {
        help_command_ = std::make_unique<Command>();
        Command& h = *help_command_;
        h.use = "help [command]";
        h.short_text = "Help about any command";
        h.long_text = "Help provides help for any command in the application.\nSimply type " + Name() +
                      " help [path to command] for full details.";
        h.run = [](Command& self, const std::vector<std::string>& args) -> common::Status {
            Command& root = self.Root();
            // Resolves the words after "help" from the root, so "help zone-create" finds that
            // command. Words left over at the root mean there is no such topic.
            auto [target, rest] = root.Find(args);
            if (auto st = CheckCommandWord(*target, rest)) {
                // Never empty: CheckCommandWord fails only when a word is left over.
                std::string topic = StripFlags(rest, target->Flags()).front();
                return common::Fail("unknown help topic " + Quoted(topic) + " for " + Quoted(root.CommandPath()) +
                                    Suggestions(root, topic));
            }
            target->InitDefaultHelpFlag();
            return target->Help();
        };
    }
    // Removing and adding again moves the help command to the end of the list on each call, after
    // any commands added since the last call.
    RemoveCommand(help_command_.get());
    AddCommand(help_command_.get());
}

HelpFunction Command::HelpFunc() const {
    if (help_func_) return help_func_;
    if (parent_) return parent_->HelpFunc();
    return DefaultHelp;
}

UsageFunction Command::UsageFunc() const {
    if (usage_func_) return usage_func_;
    if (parent_) return parent_->UsageFunc();
    return DefaultUsage;
}

std::string Command::HelpTemplate() const {
    if (has_help_template_) return help_template_;
    if (parent_) return parent_->HelpTemplate();
    return kDefaultHelpTemplate;
}

std::string Command::UsageTemplate() const {
    if (has_usage_template_) return usage_template_;
    if (parent_) return parent_->UsageTemplate();
    return kDefaultUsageTemplate;
}

common::Status Command::Help() { return HelpFunc()(*this, {}); }

common::Status Command::Usage() { return UsageFunc()(*this); }

std::string Command::UsageString() {
    auto text = TryUsageString();
    return text ? *text : std::string();
}

common::Result<std::string> Command::TryUsageString() {
    // A usage template that renders .UsageString re-enters here. After eight nested levels the
    // error ends the recursion, and UsageString turns it into empty text.
    if (usage_depth_ >= kMaxUsageDepth) return common::Error("usage text refers to itself");
    std::ostringstream buffer;
    std::ostream* saved_out = out_;
    std::ostream* saved_err = err_;
    // Both streams point at the buffer, so usage output written through OutOrStdout is captured
    // instead of printed. The saved pointers, possibly null, are put back whether or not Usage
    // fails.
    out_ = &buffer;
    err_ = &buffer;
    ++usage_depth_;
    common::Status st = Usage();
    --usage_depth_;
    out_ = saved_out;
    err_ = saved_err;
    if (st) return *st;
    return buffer.str();
}

std::ostream& Command::OutOrStdout() const {
    if (out_) return *out_;
    if (parent_) return parent_->OutOrStdout();
    return std::cout;
}

std::ostream& Command::ErrOrStderr() const {
    if (err_) return *err_;
    if (parent_) return parent_->ErrOrStderr();
    return std::cerr;
}

std::pair<Command*, std::vector<std::string>> Command::Find(const std::vector<std::string>& args) {
    Command* cmd = this;
    std::vector<std::string> rest = args;
    while (true) {
        // The help flag must be known here so that "-h" is not taken to
        // swallow the next word.
        cmd->InitDefaultHelpFlag();
        auto words = StripFlags(rest, cmd->Flags());
        if (words.empty()) break;
        Command* next = nullptr;
        for (Command* c : cmd->Commands()) {
            // Only the first word of each sub-command's use is compared, exactly and with case.
            if (FirstWord(c->use) == words[0]) {
                next = c;
                break;
            }
        }
        if (!next) break;
        if (next->resolve) {
            // If resolve returns null, the walk stops at the parent. Otherwise the real command
            // takes the placeholder's place for good, so later lookups skip resolve.
            Command* real = next->resolve();
            if (!real) break;
            cmd->ReplaceCommand(next, real);
            next = real;
        }
        // The matched word is removed using the parent's flags, the same ones that found it.
        rest = ArgsMinusFirst(rest, words[0], cmd->Flags());
        cmd = next;
    }
    return {cmd, rest};
}

common::Status DefaultHelp(Command& cmd, const std::vector<std::string>&) {
    auto text = RenderTemplate(cmd.HelpTemplate(), cmd);
    // A template error is returned and nothing is written.
    if (!text) return text.error();
    cmd.OutOrStdout() << *text;
    return common::Ok();
}

common::Status DefaultUsage(Command& cmd) {
    auto text = RenderTemplate(cmd.UsageTemplate(), cmd);
    if (!text) return text.error();
    cmd.OutOrStdout() << *text;
    return common::Ok();
}

ExecuteResult ExecuteC(Command& root, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    StreamScope streams(root, out, err);
    // Adds or moves the help sub-command before Find runs, so "help" is a word Find can match.
    root.InitDefaultHelpCmd();

    // Named variables rather than a structured binding: the lambda below
    // captures them, which not every C++20 compiler accepts for bindings.
    auto found = root.Find(args);
    Command* cmd = found.first;
    std::vector<std::string>& rest = found.second;
    // The found command is recorded even if running fails, so callers can tell which command the
    // error belongs to.
    ExecuteResult result{cmd, common::Ok()};
    auto run = [&]() -> common::Status {
        if (auto st = CheckCommandWord(*cmd, rest)) return st;
        cmd->InitDefaultHelpFlag();
        // Parse fails on unknown flags and bad values; the words it leaves become the positional
        // words returned by Args().
        if (auto st = cmd->Flags().Parse(rest)) return st;
        const Flag* help = cmd->Flags().Lookup("help");
        // Help wins over every action, and a command with neither run nor resolve only shows help.
        // The help function receives the whole command line.
        bool help_asked = help && help->kind == FlagKind::Bool && help->Value() == "true";
        if (help_asked || !cmd->Runnable()) return cmd->HelpFunc()(*cmd, args);
        const std::vector<std::string> positional = cmd->Flags().Args();
        if (cmd->args)
            if (auto st = cmd->args(*cmd, positional)) return st;
        if (cmd->pre_run)
            if (auto st = cmd->pre_run(*cmd, positional)) return st;
        return cmd->run(*cmd, positional);
    };
    result.status = run();
    if (result.status) {
        // Setting either flag on the failing command or on the root suppresses the output. The
        // usage also goes to err, and it is empty when the usage text failed.
        if (!cmd->silence_errors && !root.silence_errors) err << "Error: " << result.status->message << "\n";
        if (!cmd->silence_usage && !root.silence_usage) err << cmd->UsageString() << "\n";
    }
    return result;
}

}  // namespace cli
