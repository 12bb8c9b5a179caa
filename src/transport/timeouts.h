#pragma once
// How long a connection waits before it gives up: for a server to accept
// the connection, and for the next byte of a handshake or an answer to
// arrive (or for a request's bytes to be taken). A server that accepts and
// then says nothing must not hold a command for ever.
//
//   auto timeouts = TimeoutsFromEnvironment(env);  // nothing: the setting is malformed
#include <chrono>
#include <optional>
#include <string>

#include "platform/environment.h"

namespace transport {

inline constexpr const char* kHttpTimeoutVariable = "PELNAR_HTTP_TIMEOUT";
inline constexpr std::chrono::seconds kDefaultHttpTimeout{60};
inline constexpr std::chrono::seconds kLongestHttpTimeout{86400};

struct Timeouts {
    std::chrono::milliseconds connect{kDefaultHttpTimeout};  // for each address tried
    std::chrono::milliseconds idle{kDefaultHttpTimeout};     // between two bytes, either way
};

// Both timeouts from PELNAR_HTTP_TIMEOUT, whole seconds from 1 to 86400; the
// default when unset or empty, nothing when set to anything else.
std::optional<Timeouts> TimeoutsFromEnvironment(const platform::Environment& env);

// "60 seconds", "1 second", or "200 ms" for a part of a second.
std::string DurationText(std::chrono::milliseconds duration);

}  // namespace transport
