#pragma once
// Whether a server certificate is made out to the host a connection asked for,
// by its subject alternative names alone (the common name is never used): for
// a TLS library that leaves the check to its caller. The rules are those the
// OpenSSL side applies, so both platforms accept the same certificates.
//
//   SubjectAltNames names{.dns = {"*.example.com"}};
//   CertificateServesHost(names, "api.example.com")  // true
#include <string>
#include <string_view>
#include <vector>

namespace transport {

struct SubjectAltNames {
    std::vector<std::string> dns;  // dNSName entries as written
    std::vector<std::string> ip;   // iPAddress entries: 4 or 16 bytes each
};

// The entries of a subjectAltName extension's value (DER GeneralNames);
// false when it is not well-formed. Kinds other than names and addresses
// are skipped.
bool ReadSubjectAltNames(std::string_view der, SubjectAltNames& out);

// A host that is an address literal matches an iPAddress entry with the
// same bytes; a name matches a dNSName entry without regard to case, where
// a "*" in the leftmost label (whole, or at its start or end) stands for
// the letters, digits and hyphens of one label, and only when at least two
// labels follow it and the label is not an IDNA one ("xn--").
bool CertificateServesHost(const SubjectAltNames& names, std::string_view host);

}  // namespace transport
