#pragma once
// Where the HTTPS transport takes its trusted certificates from.
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace transport {

// The system trust store, read through its hashed directory: OpenSSL then
// loads only the certificates a handshake needs instead of the whole bundle.
inline constexpr const char* kSystemCertDir = "/etc/ssl/certs";
// The same anchors as one bundle; naming it in SSL_CERT_FILE adds nothing
// but the cost of parsing every certificate in it.
inline constexpr const char* kSystemCertBundle = "/etc/ssl/certs/ca-certificates.crt";

// Between the folders of SSL_CERT_DIR, as in PATH: Windows paths hold ':'.
#ifdef _WIN32
inline constexpr char kCertDirSeparator = ';';
#else
inline constexpr char kCertDirSeparator = ':';
#endif

// `ca_file` is a PEM bundle (may be empty); `ca_path` is one or more hashed
// directories separated by kCertDirSeparator.
struct TrustSettings {
    std::string ca_file;
    std::string ca_path;

    bool operator==(const TrustSettings&) const = default;
};

// The system directory, plus SSL_CERT_FILE as a bundle and SSL_CERT_DIR as
// further directories when they are set, as other tools on this platform do.
// SSL_CERT_FILE naming the system bundle itself is left to the directory.
// On Windows the system's anchors are its certificate store, which the TLS
// layer always trusts: the settings then hold the two variables alone.
TrustSettings TrustFromEnvironment(const platform::Environment& env);

// The folders of `trust.ca_path` in order; empty ones are dropped.
std::vector<std::string> CertDirs(const TrustSettings& trust);

// Whether a file name in a certificate folder is one the TLS library looks
// anchors up by: the subject's hash and a number ("1a2b3c4d.0").
bool IsHashedCertName(std::string_view name);

// Where other distributions keep the system anchors as one bundle.
inline const std::vector<std::string> kOtherSystemBundles = {
    "/etc/pki/tls/certs/ca-bundle.crt",  // Fedora, RHEL and their kin
    "/etc/ssl/ca-bundle.pem",            // openSUSE
    "/etc/ssl/cert.pem",                 // Alpine, Arch
    "/etc/pki/tls/cacert.pem",
};

// The release binary runs on distributions whose system folder has no hashed
// names (or does not exist): then the first of `bundles` that exists, else
// "". Empty when `dir` holds hashed names ("1a2b3c4d.0").
std::string BundleWhenFolderHasNoHashes(const std::string& dir, const std::vector<std::string>& bundles);

}  // namespace transport
