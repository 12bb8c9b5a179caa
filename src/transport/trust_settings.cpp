/*
 * Builds the trust settings from SSL_CERT_FILE and SSL_CERT_DIR, splits the folder list, and picks
 * a readable bundle when the system folder has no hashed names.
 */
#include "transport/trust_settings.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>

namespace transport {

TrustSettings TrustFromEnvironment(const platform::Environment& env) {
    TrustSettings trust;
    trust.ca_file = env.Get("SSL_CERT_FILE");
#ifdef _WIN32
    trust.ca_path = env.Get("SSL_CERT_DIR");
#else
    if (trust.ca_file == kSystemCertBundle) trust.ca_file.clear();
    std::string dirs = env.Get("SSL_CERT_DIR");
    // The system directory always ends ca_path and a user folder equal to it is not repeated, so
    // "/opt/certs" gives "/opt/certs:/etc/ssl/certs".
    trust.ca_path = kSystemCertDir;
    if (!dirs.empty() && dirs != kSystemCertDir) trust.ca_path = dirs + ":" + kSystemCertDir;
#endif
    return trust;
}

std::vector<std::string> CertDirs(const TrustSettings& trust) {
    std::vector<std::string> dirs;
    const std::string& path = trust.ca_path;
    size_t i = 0;
    while (i < path.size()) {
        size_t end = path.find(kCertDirSeparator, i);
        if (end == std::string::npos) end = path.size();
        // Separators at the ends or side by side make empty spans, which are skipped: ":a::b:"
        // gives "a" and "b".
        if (end > i) dirs.push_back(path.substr(i, end - i));
        i = end + 1;
    }
    return dirs;
}

bool IsHashedCertName(std::string_view name) {
    if (name.size() < 10) return false;
    for (size_t i = 0; i < 8; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    // Only the first character after the dot is checked, so "9d66eef0.1x" counts as hashed.
    return name[8] == '.' && std::isdigit(static_cast<unsigned char>(name[9]));
}

std::string BundleWhenFolderHasNoHashes(const std::string& dir, const std::vector<std::string>& bundles) {
    // A folder that cannot be opened falls through to the bundles, as one without hashed names
    // does.
    if (DIR* d = ::opendir(dir.c_str())) {
        bool hashed = false;
        while (dirent* entry = ::readdir(d)) {
            if (IsHashedCertName(entry->d_name)) {
                hashed = true;
                break;
            }
        }
        ::closedir(d);
        if (hashed) return {};
    }
    for (const auto& bundle : bundles) {
        if (::access(bundle.c_str(), R_OK) == 0) return bundle;
    }
    return {};
}

}  // namespace transport
