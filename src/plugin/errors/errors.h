#pragma once
// The plug-in's shared error values and its usage error. The entry point
// recognises some of them by their kind, never by their (translated) text.
#include <cstdint>
#include <string>
#include <vector>

#include "common/error.h"
#include "plugin/utils/utils.h"

namespace plugin::errors {

// Kinds carried by common::Error::kind.
inline constexpr const char* kInvalidUsage = "InvalidUsage";
inline constexpr const char* kInstanceDoNotExist = "InstanceDoNotExist";
inline constexpr const char* kNotLoggedIn = "NotLoggedIn";
inline constexpr const char* kJSONParseError = "JSONParseError";
inline constexpr const char* kParseTokentoClaimsError = "ParseTokentoClaimsError";
inline constexpr const char* kSetResourceControllerError = "SetResourceControllerError";
inline constexpr const char* kSetDNSClinetError = "SetDNSClinetError";
inline constexpr const char* kSetResourceMangerError = "SetResourceMangerError";
inline constexpr const char* kInvalidExpectedcodesError = "InvalidExpectedcodesError";

// A usage error: "Incorrect Usage." alone, or followed by a space and the
// message. The entry point prints the command's help after it.
common::Error InvalidUsageError(const std::string& message = {});
bool IsInvalidUsage(const common::Error& error);

// Shared values; the translated ones follow the language chosen at start.
common::Error InstanceDoNotExist();
common::Error NotLoggedIn();
common::Error JSONParseError();
common::Error ParseTokentoClaimsError();
common::Error SetResourceControllerError();
common::Error SetDNSClinetError();
common::Error SetResourceMangerError();
common::Error InvalidExpectedcodesError();

// A list read page by page whose pages do not fit together: a page that
// starts elsewhere than asked, or one that repeats items already read.
common::Error PageOutOfStep(int64_t askedOffset, int64_t pageOffset);
common::Error PageRepeats();
// A list that must come whole: a page without its list, fewer items than
// the service counted, more pages than its count allows.
common::Error PageWithoutList();
common::Error PageShort(int64_t total, int64_t read);
common::Error PageTooMany(int64_t pages);
// A zone the service describes without its name.
common::Error ZoneWithoutName(const std::string& zoneID);

// Usage error constructors; values and names appear in the entity colour.
common::Error InputMissing(const std::string& input);
common::Error InvalidString(const std::string& value, const std::string& target,
                            const std::vector<std::string>& supported);
common::Error Invalidvalue(const std::string& value, const std::string& target,
                           const std::vector<utils::Value>& supported);
common::Error InvalidValue(const std::string& value, const std::string& target, const std::string& message);

}  // namespace plugin::errors
