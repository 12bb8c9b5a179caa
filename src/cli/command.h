#pragma once
// The command framework: a tree of commands with typed options, positional
// argument checks, pre-run and run actions, and help rendered from a
// template.
//
//   cli::Command root;
//   root.use = "dns";
//   root.short_text = "Manage DNS";
//   root.silence_errors = root.silence_usage = true;
//
//   std::string name;
//   cli::Command create;
//   create.use = "zone-create";
//   create.short_text = "Create a zone";
//   create.long_text = "dns zone-create NAME [-d DESCRIPTION]";
//   create.SetSortFlags(false);                 // list flags in definition order
//   create.Flags().StringVar(&name, "description", "d", "", "Description");
//   create.args = [](cli::Command&, const std::vector<std::string>& a) -> common::Status {
//       if (a.size() != 1) return common::Fail("Incorrect Usage. Too many inputs.");
//       return common::Ok();
//   };
//   create.run = [&](cli::Command&, const std::vector<std::string>& a) -> common::Status {
//       std::cout << "creating " << a[0] << "\n";
//       return common::Ok();
//   };
//   root.AddCommand(&create);                   // root does not own `create`
//
//   cli::EnableCommandSorting = false;          // keep registration order
//   cli::ExecuteResult r = cli::ExecuteC(root, {"zone-create", "a.com", "-d", "web"}, std::cout, std::cerr);
//   if (r.status) { /* r.status->message; r.command is the command found */ }
//
// Every command gets a "help" bool flag (-h) when a command line runs, and a
// root with sub-commands gets the "help" sub-command at the end of its list.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/flags.h"
#include "common/error.h"

namespace cli {

class Command;

// Positional-argument validators, pre-run and run actions share one shape:
// the command and its positional arguments (options removed).
using Action = std::function<common::Status(Command&, const std::vector<std::string>&)>;
// Shows a command's help; receives the command line's arguments.
using HelpFunction = std::function<common::Status(Command&, const std::vector<std::string>&)>;
// Prints a command's usage.
using UsageFunction = std::function<common::Status(Command&)>;

// Process-wide: when on, every list of sub-commands is sorted by name the
// first time it is read. The plug-in turns it off at start.
extern bool EnableCommandSorting;

class Command {
public:
    Command();
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    std::string use;         // "name" followed by anything; Name() is the first word
    std::string short_text;  // one line for command listings
    std::string long_text;   // the usage text shown under USAGE
    bool hidden = false;
    std::string deprecated;  // non-empty makes the command unavailable in listings

    Action args;     // positional-argument validator; none accepts anything
    Action pre_run;  // runs after the validator
    Action run;      // the command's action; without it the command is not runnable
    // Set on a placeholder that stands for a command built only when a
    // command line reaches it: Find asks it for the real command and puts
    // that in its place. A placeholder lists as a runnable command.
    std::function<Command*()> resolve;

    // Stop the framework from printing errors / the usage after an error
    // itself. Set on the root, they hold for the whole tree.
    bool silence_errors = false;
    bool silence_usage = false;

    std::string Name() const;
    std::string CommandPath() const;  // names from the root, space separated
    std::string UseLine() const;      // parent path and `use`

    Command* Parent() const { return parent_; }
    bool HasParent() const { return parent_ != nullptr; }
    Command& Root();

    // Adds a sub-command at the end of the list; the caller keeps ownership
    // and the command must outlive this one.
    void AddCommand(Command* child);
    // Adds a sub-command that this command owns.
    void AddCommand(std::unique_ptr<Command> child);
    void RemoveCommand(Command* child);
    // Puts `replacement` where `child` is in the list; `child` leaves it.
    void ReplaceCommand(Command* child, Command* replacement);
    // Sub-commands in insertion order (sorted by name when
    // EnableCommandSorting is on).
    const std::vector<Command*>& Commands();

    bool Runnable() const { return static_cast<bool>(run) || static_cast<bool>(resolve); }
    bool HasSubCommands() const { return !children_.empty(); }
    bool HasAvailableSubCommands() const;
    bool IsAvailableCommand() const;
    // The width names are padded to in the parent's listing: the longest
    // sibling name, at least 11.
    int NamePadding() const;

    FlagSet& Flags() { return flags_; }
    const FlagSet& Flags() const { return flags_; }
    FlagSet& LocalFlags() { return flags_; }
    bool HasAvailableLocalFlags() const { return flags_.HasAvailableFlags(); }
    void SetSortFlags(bool on) { flags_.SetSortFlags(on); }
    // Adds the "help" bool flag (-h) unless the command has one.
    void InitDefaultHelpFlag();
    // Adds the "help" sub-command at the end of the list when there are
    // sub-commands.
    void InitDefaultHelpCmd();

    // Help and usage functions and templates; unset ones come from the
    // parent, then from the framework's defaults.
    void SetHelpFunc(HelpFunction f) { help_func_ = std::move(f); }
    void SetUsageFunc(UsageFunction f) { usage_func_ = std::move(f); }
    void SetHelpTemplate(std::string t) { help_template_ = std::move(t); has_help_template_ = true; }
    void SetUsageTemplate(std::string t) { usage_template_ = std::move(t); has_usage_template_ = true; }
    HelpFunction HelpFunc() const;
    UsageFunction UsageFunc() const;
    std::string HelpTemplate() const;
    std::string UsageTemplate() const;

    common::Status Help();   // the help function with no arguments
    common::Status Usage();  // the usage function
    // What the usage function prints to the command's output, captured.
    std::string UsageString();
    common::Result<std::string> TryUsageString();

    // Output streams; unset ones come from the parent, then std::cout /
    // std::cerr.
    void SetOut(std::ostream* out) { out_ = out; }
    void SetErr(std::ostream* err) { err_ = err; }
    std::ostream& OutOrStdout() const;
    std::ostream& ErrOrStderr() const;
    // This command's own streams, or null when it uses its parent's.
    std::ostream* OutStream() const { return out_; }
    std::ostream* ErrStream() const { return err_; }

    // Finds the command named by the leading non-option words of `args`
    // below this one; returns it and the arguments left for it.
    std::pair<Command*, std::vector<std::string>> Find(const std::vector<std::string>& args);

private:
    std::vector<Command*> children_;
    std::vector<std::unique_ptr<Command>> owned_;
    bool children_sorted_ = false;
    Command* parent_ = nullptr;
    FlagSet flags_;
    bool help_value_ = false;
    std::unique_ptr<Command> help_command_;
    HelpFunction help_func_;
    UsageFunction usage_func_;
    std::string help_template_;
    std::string usage_template_;
    bool has_help_template_ = false;
    bool has_usage_template_ = false;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    int usage_depth_ = 0;  // guards usage templates that ask for the usage again
};

struct ExecuteResult {
    Command* command = nullptr;  // deepest command matched, or the root
    common::Status status;
};

// Runs one command line (without the program name) on the tree of `root`:
// finds the command, parses its options, then shows help when asked (or when
// the command has no action), or runs the validator, pre-run and run.
// Framework errors are lower-case texts (unknown command, unknown flag, flag
// needs an argument, bad value). Output goes to `out` and `err`.
ExecuteResult ExecuteC(Command& root, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The framework's own help and usage: render the help / usage template for
// the command to its output.
common::Status DefaultHelp(Command& cmd, const std::vector<std::string>& args);
common::Status DefaultUsage(Command& cmd);

// Renders a help/usage template for a command (see template.h for the
// words and functions it knows) and returns the text.
common::Result<std::string> RenderTemplate(const std::string& text, Command& cmd);

// The framework's default templates.
extern const char* const kDefaultHelpTemplate;
extern const char* const kDefaultUsageTemplate;

}  // namespace cli
