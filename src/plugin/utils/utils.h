#pragma once
// Small helpers shared by the commands: membership tests, list removal and
// turning values of several kinds into text.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/error.h"

namespace plugin::utils {

// A value of one of the kinds the commands put into choice tables and
// messages; monostate stands for "no value".
using Value = std::variant<std::monostate, std::string, int64_t, double, bool, std::vector<std::string>>;

bool ContainsInStringSlices(const std::vector<std::string>& list, const std::string& text);

// Membership where values must be of the same kind and equal.
bool ContainsInInterfaceSlices(const std::vector<Value>& list, const Value& value);

// Removes the first element equal to `text` by moving the last element into
// its place (order is not kept); the list comes back unchanged otherwise.
std::vector<std::string> Remove(std::vector<std::string> list, const std::string& text);

// The translation of "true" or "false".
std::string BToS(bool value);

// A text as it is, an integer in decimal, a list of texts joined by ", ", a
// floating-point number rounded to a whole number; anything else is empty.
std::string ToString(const Value& value);

std::vector<Value> StringSliceToInterfaceSlice(const std::vector<std::string>& texts);

}  // namespace plugin::utils

namespace plugin::utils {

// A decimal integer with an optional sign, as the GLB commands read their
// numeric options; the error quotes the rejected text.
common::Result<int64_t> ParseInt(const std::string& text);

// "1", "t", "T", "TRUE", "true", "True" and their "0"/"f"/"false" forms;
// the error quotes the rejected text.
common::Result<bool> ParseBool(const std::string& text);

}  // namespace plugin::utils
