#pragma once
// Fills the {{.Name}} placeholders of a catalogue message.
#include <map>
#include <string>

namespace hostsdk::i18n {

// Replaces each {{.Name}} (spaces inside the braces allowed) by data[Name];
// a name missing from `data` renders as "<no value>". Anything else between
// braces is left as written.
std::string FillTemplate(const std::string& text, const std::map<std::string, std::string>& data);

}  // namespace hostsdk::i18n
