#pragma once
// Typed command-line options bound to variables the caller owns.
//
//   std::string name; int64_t ttl = 0; bool force = false;
//   cli::FlagSet flags;
//   flags.StringVar(&name, "name", "n", "", "Zone name");
//   flags.Int64Var(&ttl, "ttl", "", 900, "Time to live");
//   flags.BoolVar(&force, "force", "f", false, "Skip the confirmation");
//   common::Status st = flags.Parse({"--name", "a.com", "x", "-f"});
//   // name == "a.com", force == true, flags.Args() == {"x"}
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "common/error.h"

namespace cli {

enum class FlagKind { String, Int64, Bool, StringArray, StringSlice };

// One option. The value lives in the caller's variable; the flag only knows
// where it is and how to read and write it as text.
class Flag {
public:
    std::string name;
    std::string shorthand;  // one letter or empty
    std::string usage;
    FlagKind kind = FlagKind::String;
    std::string default_value;  // as text, in the listing's form
    bool hidden = false;
    bool changed = false;  // given on the command line in the last parse

    // The type name shown in the flag listing: "string", "int", "bool",
    // "stringArray", "strings".
    std::string TypeName() const;
    // The current value as text.
    std::string Value() const;
    // Whether the default is the zero value of the type (then the listing
    // shows no "(default ...)").
    bool DefaultIsZero() const;
    // Sets the value from command-line text; an error text names the flag.
    common::Status Set(const std::string& text);

private:
    friend class FlagSet;
    void* target_ = nullptr;
};

class FlagSet {
public:
    FlagSet() = default;
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

    // Each definer stores the default in the variable at once. `shorthand`
    // is one letter or empty. Two flags may write the same variable.
    void StringVar(std::string* p, const std::string& name, const std::string& shorthand,
                   const std::string& value, const std::string& usage);
    void Int64Var(int64_t* p, const std::string& name, const std::string& shorthand, int64_t value,
                  const std::string& usage);
    void BoolVar(bool* p, const std::string& name, const std::string& shorthand, bool value,
                 const std::string& usage);
    // Each use appends one value; the first use replaces the default.
    void StringArrayVar(std::vector<std::string>* p, const std::string& name, const std::string& shorthand,
                        const std::vector<std::string>& value, const std::string& usage);
    // Each use appends the comma-separated values; the first use replaces
    // the default.
    void StringSliceVar(std::vector<std::string>* p, const std::string& name, const std::string& shorthand,
                        const std::vector<std::string>& value, const std::string& usage);

    common::Status MarkHidden(const std::string& name);
    // Whether the flag was given on the command line in the last parse.
    bool Changed(const std::string& name) const;
    Flag* Lookup(const std::string& name);
    const Flag* Lookup(const std::string& name) const;
    Flag* ShorthandLookup(char letter);

    // Flags are listed in definition order when sorting is off, by name
    // when it is on (the default).
    void SetSortFlags(bool on) { sort_flags_ = on; }
    bool SortFlags() const { return sort_flags_; }
    // All flags in listing order.
    std::vector<const Flag*> All() const;
    bool HasAvailableFlags() const;  // any flag that is not hidden
    // The standard listing: one line per visible flag, usages aligned.
    std::string FlagUsages() const;

    // Parses options and keeps the positional arguments (Args()). Resets
    // `changed` first, so a set can be parsed more than once.
    common::Status Parse(const std::vector<std::string>& args);
    const std::vector<std::string>& Args() const { return args_; }

    // A definition mistake (a name used twice, a shorthand longer than one
    // letter) is kept and reported by Parse rather than aborting.
    const common::Status& DefinitionError() const { return definition_error_; }

private:
    Flag& Define(const std::string& name, const std::string& shorthand, const std::string& usage, FlagKind kind,
                 void* target, std::string default_text);
    common::Status ParseLong(const std::string& arg, std::vector<std::string>::const_iterator& next,
                             std::vector<std::string>::const_iterator end);
    common::Status ParseShort(const std::string& arg, std::vector<std::string>::const_iterator& next,
                              std::vector<std::string>::const_iterator end);

    // Definition order; addresses stay valid. A list, since an empty deque
    // allocates, and every command's flag set is made at start.
    std::list<Flag> flags_;
    std::vector<std::string> args_;
    bool sort_flags_ = true;
    common::Status definition_error_;
};

}  // namespace cli
