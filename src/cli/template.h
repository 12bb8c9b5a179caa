#pragma once
// A small template language for help and usage text, with a command as the
// data ("dot").
//
// Actions between "{{" and "}}" ("{{-" / "-}}" also trim the white space
// next to them):
//   {{.Field}} {{.Field.Field}}          a value of dot
//   {{if P}}...{{else if P}}...{{else}}...{{end}}
//   {{range P}}...{{else}}...{{end}}      dot becomes each sub-command
//   {{with P}}...{{else}}...{{end}}       dot becomes the value when set
//   {{fn arg arg}}  {{P | fn}}  (P)       calls, pipes, grouping
// Literals: "text" (with \" \\ \n \t escapes), whole numbers, true, false.
// Functions: or, and (both stop at the first deciding value), not, eq, ne,
// rpad TEXT WIDTH, trimTrailingWhitespaces.
// Command fields: Name, Use, Short, Long, Hidden, Deprecated, Runnable,
// HasParent, HasSubCommands, HasAvailableSubCommands, IsAvailableCommand,
// Commands, NamePadding, CommandPath, UseLine, LocalFlags, Flags,
// HasAvailableLocalFlags, HasAvailableFlags, UsageString.
// Flag set fields: FlagUsages, HasAvailableFlags.
//
// Errors (a syntax error, an unknown field or function) come back as
// values whose text starts with "template: ".
#include <string>

#include "cli/command.h"
#include "common/error.h"

namespace cli {

// Declared in command.h too; repeated here for readers of this file.
common::Result<std::string> RenderTemplate(const std::string& text, Command& cmd);

}  // namespace cli
