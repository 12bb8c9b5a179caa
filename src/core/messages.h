/*
 * Holds the layer's error texts as constants, most with a %s placeholder that Format1 fills.
 * NilError appends kErrorNilSuffix to a name.
 */
#pragma once
// The layer's error texts; %s marks where a value goes.
#include <string>

#include "common/error.h"

namespace core {

inline constexpr const char* kErrorPropertyInvalid =
    "The %s property is invalid. Please remove any surrounding {, }, or \" characters.";
inline constexpr const char* kErrorNoAuthenticator = "Authentication information was not properly configured.";
inline constexpr const char* kErrorPropertyRequired = "The %s property is required but was not specified.";
inline constexpr const char* kErrorServiceURLEmpty = "service URL is empty";
inline constexpr const char* kErrorPathParamEmpty = "path parameter '%s' is empty";
inline constexpr const char* kErrorParsingURL = "error parsing service URL: %s";
inline constexpr const char* kErrorAuthenticate = "An error occurred while performing the 'authenticate' step: %s";
inline constexpr const char* kErrorSSLCertificate =
    "The connection failed because the SSL certificate is not valid. To use a self-signed certificate, disable "
    "verification of the server's SSL certificate by invoking the DisableSSLVerification() function on your service "
    "instance and/or use the DisableSSLVerification option of the authenticator.";
inline constexpr const char* kErrorReadingBody = "An error occurred while reading the response body: %s";
inline constexpr const char* kErrorUnmarshallingBody = "An error occurred while unmarshalling the response body: %s";
inline constexpr const char* kErrorNilSuffix = " cannot be nil";
// Two placeholders: Format1 fills only the first, so a second call is needed for the message text.
inline constexpr const char* kErrorFailedValidation = "%s failed validation:\n%s";
// Its two placeholders take the property name and the cause, as the record tests' "error
// unmarshalling property 'i': ..." shows.
inline constexpr const char* kErrorUnmarshalProperty = "error unmarshalling property '%s': %s";

// "NAME cannot be nil": the error of an operation called without its options.
common::Error NilError(const char* name);

// Replaces the first "%s" of a template by a value.
inline std::string Format1(const std::string& tmpl, const std::string& value) {
    // For example, Format1(kErrorPathParamEmpty, "id") gives "path parameter 'id' is empty"; a
    // "%s" inside the value is not replaced again.
    auto at = tmpl.find("%s");
    // A template with no placeholder is returned unchanged and the value is dropped.
    if (at == std::string::npos) return tmpl;
    return tmpl.substr(0, at) + value + tmpl.substr(at + 2);
}

}  // namespace core
