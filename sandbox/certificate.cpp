/*
 * Makes sure a usable self-signed TLS key pair lies in a given folder. EnsureCertificate fixes the
 * two file names and keeps the existing pair when ExistingPairIsUsable finds it readable, matching
 * and unexpired. Otherwise it generates an EC key, fills and signs a certificate with the same
 * name as subject and issuer, encodes both as PEM in memory BIOs and writes them with
 * WriteFileAtomically. OpenSSL objects are held in unique_ptr with small deleters, so every early
 * return frees them.
 */
#include "sandbox/certificate.h"

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

#include "sandbox/file_io.h"

namespace sandbox {

namespace {

// Takes the earliest error in OpenSSL's per-thread queue; buf stays NUL-terminated because
// ERR_error_string_n truncates to its size.
std::string OpenSslError(const std::string& what) {
    char buf[256] = {0};
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    return what + ": " + buf;
}

struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
    void operator()(X509* c) const { X509_free(c); }
};

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // The pointer refers into the BIO's own buffer; the string copies n bytes of it, so the BIO
    // may be freed afterwards.
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

bool ExistingPairIsUsable(const CertificatePaths& paths) {
    FILE* cf = std::fopen(paths.certificate.c_str(), "r");
    if (!cf) return false;
    // The file is closed right after reading; a parse failure leaves cert null, which is checked
    // only after the key is read.
    std::unique_ptr<X509, CertDeleter> cert(PEM_read_X509(cf, nullptr, nullptr, nullptr));
    std::fclose(cf);
    FILE* kf = std::fopen(paths.private_key.c_str(), "r");
    if (!kf) return false;
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(PEM_read_PrivateKey(kf, nullptr, nullptr, nullptr));
    std::fclose(kf);
    if (!cert || !key) return false;
    // A certificate that has expired or does not match the key is made anew.
    return X509_check_private_key(cert.get(), key.get()) == 1 && X509_cmp_current_time(X509_get0_notAfter(cert.get())) > 0;
}

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Subject and issuer are the same certificate, as for a self-signed one; the subject key
    // identifier value hash is computed from its public key, so X509_set_pubkey must run before
    // these extensions are added.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

}  // namespace

bool EnsureCertificate(const std::string& dir, CertificatePaths& paths, std::string& error) {
    paths.certificate = dir + "/cert.pem";
    paths.private_key = dir + "/key.pem";
    if (ExistingPairIsUsable(paths)) return true;

    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    if (!key) {
        error = OpenSslError("cannot create the certificate key");
        return false;
    }
    std::unique_ptr<X509, CertDeleter> cert(X509_new());
    // Version value 2 means an X.509 v3 certificate, which the extensions need.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    std::FILE* urandom = std::fopen("/dev/urandom", "rb");
    if (!urandom || std::fread(serial, 1, sizeof serial, urandom) != sizeof serial) {
        if (urandom) std::fclose(urandom);
        error = "cannot read /dev/urandom for the certificate serial";
        return false;
    }
    std::fclose(urandom);
    // Clearing the top bit keeps the 128-bit serial a positive ASN.1 integer.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // notBefore lies an hour in the past, so a client whose clock is slightly behind still accepts
    // the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quillmere sandbox"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, which makes the certificate self-signed.
    X509_set_issuer_name(cert.get(), name);
    if (!AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), NID_subject_key_identifier, "hash")) {
        error = OpenSslError("cannot add the certificate extensions");
        return false;
    }
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        error = OpenSslError("cannot sign the certificate");
        return false;
    }
    std::unique_ptr<BIO, BioDeleter> key_bio(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, BioDeleter> cert_bio(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_PrivateKey(key_bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) ||
        !PEM_write_bio_X509(cert_bio.get(), cert.get())) {
        error = OpenSslError("cannot encode the certificate");
        return false;
    }
    // The key is written with mode 0600 and the certificate with 0644; if the second write fails,
    // the new key and the old certificate no longer match, and the next start finds no usable pair
    // and generates one again.
    return WriteFileAtomically(paths.private_key, BioText(key_bio.get()), 0600, error) &&
           WriteFileAtomically(paths.certificate, BioText(cert_bio.get()), 0644, error);
}

}  // namespace sandbox
