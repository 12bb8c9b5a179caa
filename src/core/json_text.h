#pragma once
// JSON text in and out of the wire.
#include <string>

#include <nlohmann/json.hpp>

#include "common/error.h"

namespace core {

// A request body: compact, '<', '>' and '&' written as \u003c, \u003e and
// \u0026, invalid UTF-8 replaced, and a final line feed. Objects of
// nlohmann::json come out with their keys in byte order; an ordered_json
// keeps the order it was built in (records with a declared member order).
std::string EncodeBody(const nlohmann::json& value);
std::string EncodeBody(const nlohmann::ordered_json& value);

// The same object with its top-level members in byte order of their names
// (nested records keep their declared order).
nlohmann::ordered_json SortTopLevelKeys(const nlohmann::ordered_json& object);

// Compact text that never throws, whatever bytes a server put in strings.
std::string SafeDump(const nlohmann::json& value, int indent = -1);
std::string SafeDump(const nlohmann::ordered_json& value, int indent = -1);

// Appends what goes before a member or an element at `current` spaces of
// indentation: a comma unless it is the first, then, pretty (indent >= 0),
// a line break and the indentation. The first at the enclosing level is
// what goes before a closing bracket.
void AppendSeparator(std::string& out, bool first, int indent, int current);

// Appends SafeDump(value, indent) as it reads at `current` spaces of
// indentation inside a larger document.
void AppendJsonText(std::string& out, const nlohmann::json& value, int indent, int current);

// Replaces every ill-formed UTF-8 sequence by U+FFFD.
std::string SanitizeUtf8(const std::string& text);

// Parses a response body; ill-formed UTF-8 inside strings is replaced first
// rather than making the whole body unreadable. The error is the parser's
// text without its internal prefix.
common::Result<nlohmann::json> ParseJson(const std::string& text);

// A short name of a JSON value's kind for error texts: "string", "number", ...
std::string JsonKind(const nlohmann::json& value);

}  // namespace core
