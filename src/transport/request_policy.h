#pragma once
// What the transport refuses to send, checked before any connection is
// opened, so a refused request sends nothing:
// - a credential (a header that carries one) to anything but an https URL,
//   where anyone on the path would read it;
// - a header name or value holding CR, LF or NUL, which would end the line
//   early and let the text after it become a header of its own (a token
//   endpoint's answer can carry such a token into every later request);
// - a URL holding a control character or a blank, which would break the
//   request line the same way.
//
//   if (std::string why = RequestRefusal(request, url); !why.empty()) return Result::Fail(why);
#include <string>
#include <string_view>

#include "transport/http.h"
#include "transport/url.h"

namespace transport {

// Authorization, Proxy-Authorization and every X-Auth-* header, in any case.
bool IsCredentialHeader(std::string_view name);

// No CR, LF or NUL.
bool IsSafeHeaderText(std::string_view text);

// Why `request` must not be sent to `url` (parsed from request.url), or the
// empty text when it may be.
std::string RequestRefusal(const Request& request, const Url& url);

}  // namespace transport
