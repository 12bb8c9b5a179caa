#include "transport/trust_settings.h"

namespace transport {

TrustSettings TrustFromEnvironment(const platform::Environment& env) {
    TrustSettings trust;
    trust.ca_file = env.Get("SSL_CERT_FILE");
    if (trust.ca_file == kSystemCertBundle) trust.ca_file.clear();
    std::string dirs = env.Get("SSL_CERT_DIR");
    trust.ca_path = kSystemCertDir;
    if (!dirs.empty() && dirs != kSystemCertDir) trust.ca_path = dirs + ":" + kSystemCertDir;
    return trust;
}

}  // namespace transport
