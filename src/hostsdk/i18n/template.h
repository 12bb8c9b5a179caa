#pragma once
// Fills the {{.Name}} placeholders of a catalogue message.
#include <map>
#include <set>
#include <string>

#include "common/error.h"

namespace hostsdk::i18n {

// Replaces each {{.Name}} (spaces inside the braces allowed) by data[Name];
// a name missing from `data` renders as "<no value>". Anything else between
// braces is left as written.
std::string FillTemplate(const std::string& text, const std::map<std::string, std::string>& data);

// The placeholder names of a catalogue message; an error when the text is
// not a well-formed message: "{{" without its "}}", a stray "}}", or braces
// holding anything but a field reference.
common::Result<std::set<std::string>> TemplateFields(const std::string& text);

}  // namespace hostsdk::i18n
