// TLS on Windows: the system's own TLS (SChannel) over the stream below, so
// the program ships no TLS library. SChannel only negotiates; the peer's
// chain is verified here (SCH_CRED_MANUAL_CRED_VALIDATION), against the
// certificate store and the anchors of SSL_CERT_FILE and SSL_CERT_DIR, and
// the host name is checked by the same code on both platforms.
#define SECURITY_WIN32
// For SCH_CREDENTIALS, the form of the credentials that takes TLS 1.3.
#define SCHANNEL_USE_BLACKLISTS
#include <windows.h>
#include <subauth.h>
#include <wincrypt.h>
#include <schannel.h>
#include <security.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "transport/host_name_check.h"
#include "transport/ip_literal.h"
#include "transport/pem_certificates.h"
#include "transport/tls_client.h"

namespace transport {

namespace {

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return true;
}

// OpenSSL's reason texts where SChannel's failure means the same, so a
// failed handshake reads alike on both platforms.
std::string StatusText(SECURITY_STATUS status) {
    switch (status) {
        case SEC_E_ILLEGAL_MESSAGE: return "wrong version number";
        case SEC_E_ALGORITHM_MISMATCH: return "sslv3 alert handshake failure";
        case SEC_E_UNSUPPORTED_FUNCTION: return "unsupported protocol";
        case SEC_E_DECRYPT_FAILURE:
        case SEC_E_MESSAGE_ALTERED: return "decryption failed or bad record mac";
        case SEC_E_INTERNAL_ERROR: return "internal error";
        case SEC_E_INSUFFICIENT_MEMORY: return "malloc failure";
        default: {
            char text[32];
            std::snprintf(text, sizeof text, "TLS error 0x%08lX", static_cast<unsigned long>(status));
            return text;
        }
    }
}

// One TLS layer over `below_`.
class SchannelStream final : public ByteStream {
public:
    SchannelStream(std::unique_ptr<ByteStream> below, CredHandle* credentials)
        : below_(std::move(below)), credentials_(credentials) {}
    ~SchannelStream() override {
        if (has_context_) ::DeleteSecurityContext(&context_);
    }
    SchannelStream(const SchannelStream&) = delete;
    SchannelStream& operator=(const SchannelStream&) = delete;

    // The handshake, up to the peer's certificate; false with `reason` set.
    bool Handshake(const std::string& host, std::string& reason);
    // The stream below, back to the caller after a failed handshake.
    std::unique_ptr<ByteStream> ReleaseBelow() { return std::move(below_); }
    // The peer's certificate with the intermediates it sent (in its store).
    PCCERT_CONTEXT PeerCertificate();

    long Read(char* buffer, size_t size, std::string& error) override;
    long Write(const char* data, size_t size, std::string& error) override;

private:
    // Handshake messages until SChannel is done: the first handshake, or
    // messages that come after it (TLS 1.3 tickets and key updates).
    bool Negotiate(std::string& reason);
    // Appends what the stream below has to `incoming_`: the bytes read, 0 at
    // its end, -1 with `error` set.
    long ReadMore(std::string& error);
    bool SendAll(const char* data, size_t size, std::string& error);

    std::unique_ptr<ByteStream> below_;
    CredHandle* credentials_;
    CtxtHandle context_{};
    bool has_context_ = false;
    std::wstring target_;   // the server name sent (none for an address)
    ULONG flags_ = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                   ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM | ISC_REQ_MANUAL_CRED_VALIDATION;
    SecPkgContext_StreamSizes sizes_{};
    std::string incoming_;  // received and not yet taken by SChannel
    std::string plain_;     // decrypted and not yet read
    size_t plain_at_ = 0;
    bool peer_closed_ = false;
};

long SchannelStream::ReadMore(std::string& error) {
    char buffer[16 * 1024 + 512];
    long n = below_->Read(buffer, sizeof buffer, error);
    if (n > 0) incoming_.append(buffer, static_cast<size_t>(n));
    return n;
}

bool SchannelStream::SendAll(const char* data, size_t size, std::string& error) {
    while (size > 0) {
        long n = below_->Write(data, size, error);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SchannelStream::Negotiate(std::string& reason) {
    bool need_input = false;
    for (;;) {
        if (need_input) {
            std::string error;
            long n = ReadMore(error);
            if (n <= 0) {
                reason = n == 0 ? "Connection closed by peer" : error;
                return false;
            }
        }
        SecBuffer in[2] = {{static_cast<ULONG>(incoming_.size()), SECBUFFER_TOKEN, incoming_.data()},
                           {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc in_desc{SECBUFFER_VERSION, 2, in};
        SecBuffer out[1] = {{0, SECBUFFER_TOKEN, nullptr}};
        SecBufferDesc out_desc{SECBUFFER_VERSION, 1, out};
        ULONG got = 0;
        SECURITY_STATUS status = ::InitializeSecurityContextW(
            credentials_, has_context_ ? &context_ : nullptr, target_.empty() ? nullptr : target_.data(), flags_, 0,
            0, has_context_ ? &in_desc : nullptr, 0, has_context_ ? nullptr : &context_, &out_desc, &got, nullptr);
        if (!has_context_ && (status == SEC_E_OK || status == SEC_I_CONTINUE_NEEDED)) has_context_ = true;
        if (out[0].pvBuffer) {
            std::string error;
            const bool sent = out[0].cbBuffer == 0 ||
                              SendAll(static_cast<const char*>(out[0].pvBuffer), out[0].cbBuffer, error);
            ::FreeContextBuffer(out[0].pvBuffer);
            if (!sent) {
                reason = error;
                return false;
            }
        }
        if (status == SEC_E_INCOMPLETE_MESSAGE) {
            need_input = true;
            continue;
        }
        if (status == SEC_I_INCOMPLETE_CREDENTIALS) {
            // The server asks for a client certificate: go on without one.
            flags_ |= ISC_REQ_USE_SUPPLIED_CREDS;
            need_input = false;
            continue;
        }
        // Keep what this message did not use: the start of the next one.
        if (in[1].BufferType == SECBUFFER_EXTRA && in[1].cbBuffer > 0 && in[1].cbBuffer <= incoming_.size()) {
            incoming_.erase(0, incoming_.size() - in[1].cbBuffer);
        } else {
            incoming_.clear();
        }
        if (status == SEC_E_OK) return true;
        if (status == SEC_I_CONTINUE_NEEDED) {
            need_input = incoming_.empty();
            continue;
        }
        reason = StatusText(status);
        return false;
    }
}

bool SchannelStream::Handshake(const std::string& host, std::string& reason) {
    // Like the OpenSSL side, an address is sent as no server name.
    if (IpLiteral ip; !ParseIpLiteral(host, ip)) target_ = Wide(host);
    if (!Negotiate(reason)) return false;
    // Not every SChannel honours the protocols the credentials disable
    // (Wine offers TLS 1.0 all the same): what was agreed is checked.
    SecPkgContext_ConnectionInfo agreed{};
    if (::QueryContextAttributesW(&context_, SECPKG_ATTR_CONNECTION_INFO, &agreed) != SEC_E_OK ||
        !(agreed.dwProtocol & (SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_3_CLIENT))) {
        reason = "unsupported protocol";
        return false;
    }
    SECURITY_STATUS status = ::QueryContextAttributesW(&context_, SECPKG_ATTR_STREAM_SIZES, &sizes_);
    if (status != SEC_E_OK) {
        reason = StatusText(status);
        return false;
    }
    return true;
}

PCCERT_CONTEXT SchannelStream::PeerCertificate() {
    PCCERT_CONTEXT certificate = nullptr;
    if (::QueryContextAttributesW(&context_, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &certificate) != SEC_E_OK) return nullptr;
    return certificate;
}

long SchannelStream::Write(const char* data, size_t size, std::string& error) {
    const size_t n = std::min<size_t>(size, sizes_.cbMaximumMessage);
    std::string packet(sizes_.cbHeader + n + sizes_.cbTrailer, '\0');
    std::memcpy(packet.data() + sizes_.cbHeader, data, n);
    SecBuffer buffers[4] = {
        {sizes_.cbHeader, SECBUFFER_STREAM_HEADER, packet.data()},
        {static_cast<ULONG>(n), SECBUFFER_DATA, packet.data() + sizes_.cbHeader},
        {sizes_.cbTrailer, SECBUFFER_STREAM_TRAILER, packet.data() + sizes_.cbHeader + n},
        {0, SECBUFFER_EMPTY, nullptr},
    };
    SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
    SECURITY_STATUS status = ::EncryptMessage(&context_, 0, &desc, 0);
    if (status != SEC_E_OK) {
        error = StatusText(status);
        return -1;
    }
    const size_t total = buffers[0].cbBuffer + buffers[1].cbBuffer + buffers[2].cbBuffer;
    if (!SendAll(packet.data(), total, error)) return -1;
    return static_cast<long>(n);
}

long SchannelStream::Read(char* buffer, size_t size, std::string& error) {
    for (;;) {
        if (plain_at_ < plain_.size()) {
            const size_t n = std::min(size, plain_.size() - plain_at_);
            std::memcpy(buffer, plain_.data() + plain_at_, n);
            plain_at_ += n;
            return static_cast<long>(n);
        }
        if (peer_closed_) return 0;
        if (!incoming_.empty()) {
            // A TLS 1.2 record says in clear when it is an alert.
            constexpr char kAlertRecord = 21;
            const bool alert = incoming_[0] == kAlertRecord;
            SecBuffer buffers[4] = {{static_cast<ULONG>(incoming_.size()), SECBUFFER_DATA, incoming_.data()},
                                    {0, SECBUFFER_EMPTY, nullptr},
                                    {0, SECBUFFER_EMPTY, nullptr},
                                    {0, SECBUFFER_EMPTY, nullptr}};
            SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
            SECURITY_STATUS status = ::DecryptMessage(&context_, &desc, 0, nullptr);
            if (status == SEC_E_OK || status == SEC_I_RENEGOTIATE || status == SEC_I_CONTEXT_EXPIRED) {
                // Both point into incoming_: copy before it changes.
                plain_.clear();
                plain_at_ = 0;
                std::string extra;
                for (const SecBuffer& b : buffers) {
                    if (b.BufferType == SECBUFFER_DATA && b.pvBuffer) plain_.append(static_cast<char*>(b.pvBuffer), b.cbBuffer);
                    if (b.BufferType == SECBUFFER_EXTRA && b.pvBuffer) extra.assign(static_cast<char*>(b.pvBuffer), b.cbBuffer);
                }
                incoming_ = std::move(extra);
                // The peer's close notice ends the stream. Windows says so;
                // Wine decrypts it as an empty record.
                if (status == SEC_I_CONTEXT_EXPIRED || (status == SEC_E_OK && alert && plain_.empty())) peer_closed_ = true;
                if (status == SEC_I_RENEGOTIATE && !Negotiate(error)) return -1;
                continue;
            }
            if (status != SEC_E_INCOMPLETE_MESSAGE) {
                error = StatusText(status);
                return -1;
            }
        }
        // A peer that closes without a close notice ends the stream as well;
        // the HTTP framing decides whether the answer was complete.
        long n = ReadMore(error);
        if (n <= 0) return n;
    }
}

// How a chain that did not verify is worded by OpenSSL, whose texts were
// there first: what it would report first for the same chain.
std::string ChainProblem(const CERT_CHAIN_CONTEXT& chain) {
    const DWORD errors = chain.TrustStatus.dwErrorStatus;
    const CERT_SIMPLE_CHAIN& simple = *chain.rgpChain[0];
    if (errors & CERT_TRUST_IS_PARTIAL_CHAIN) return "unable to get local issuer certificate";
    if (errors & CERT_TRUST_IS_UNTRUSTED_ROOT) {
        return simple.cElement == 1 ? "self-signed certificate" : "self-signed certificate in certificate chain";
    }
    if (errors & CERT_TRUST_IS_NOT_VALID_FOR_USAGE) return "unsupported certificate purpose";
    if (errors & CERT_TRUST_INVALID_BASIC_CONSTRAINTS) return "invalid CA certificate";
    if (errors & CERT_TRUST_IS_NOT_SIGNATURE_VALID) return "certificate signature failure";
    if (errors & CERT_TRUST_IS_NOT_TIME_VALID) {
        FILETIME now;
        ::GetSystemTimeAsFileTime(&now);
        for (DWORD i = 0; i < simple.cElement; ++i) {
            const CERT_INFO& info = *simple.rgpElement[i]->pCertContext->pCertInfo;
            if (::CompareFileTime(&now, &info.NotBefore) < 0) return "certificate is not yet valid";
            if (::CompareFileTime(&now, &info.NotAfter) > 0) return "certificate has expired";
        }
        return "certificate has expired";
    }
    if (errors & CERT_TRUST_IS_REVOKED) return "certificate revoked";
    if (errors & (CERT_TRUST_INVALID_NAME_CONSTRAINTS | CERT_TRUST_HAS_NOT_PERMITTED_NAME_CONSTRAINT |
                  CERT_TRUST_HAS_EXCLUDED_NAME_CONSTRAINT)) {
        return "permitted subtree violation";
    }
    return "unspecified certificate verification error";
}

// Trust errors that say the chain does not end at an anchor of the engine.
constexpr DWORD kNotAnchored = CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN;

class SchannelClient final : public TlsClient {
public:
    SchannelClient(CredHandle credentials, HCERTSTORE anchors, HCERTCHAINENGINE engine)
        : credentials_(credentials), anchors_(anchors), engine_(engine) {}
    ~SchannelClient() override {
        ::FreeCredentialsHandle(&credentials_);
        if (engine_) ::CertFreeCertificateChainEngine(engine_);
        if (anchors_) ::CertCloseStore(anchors_, 0);
    }
    SchannelClient(const SchannelClient&) = delete;
    SchannelClient& operator=(const SchannelClient&) = delete;

    std::unique_ptr<ByteStream> Connect(std::unique_ptr<ByteStream>& below, const std::string& host,
                                        TlsFailure& failure) override {
        auto layer = std::make_unique<SchannelStream>(std::move(below), &credentials_);
        std::string reason;
        PCCERT_CONTEXT peer = nullptr;
        if (!layer->Handshake(host, reason)) {
            failure.message = TlsConnectErrorText(host, reason);
        } else if (!(peer = layer->PeerCertificate())) {
            failure.message = TlsConnectErrorText(host, "no peer certificate available");
        } else {
            const bool verified = Verify(peer, host, failure);
            ::CertFreeCertificateContext(peer);
            if (verified) return layer;
        }
        below = layer->ReleaseBelow();
        return nullptr;
    }

private:
    // The chain from `engine` (nullptr: the system's store), or nothing.
    PCCERT_CHAIN_CONTEXT Chain(HCERTCHAINENGINE engine, PCCERT_CONTEXT peer) {
        static char server_auth[] = szOID_PKIX_KP_SERVER_AUTH;
        LPSTR usages[] = {server_auth};
        CERT_CHAIN_PARA para{};
        para.cbSize = sizeof para;
        para.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
        para.RequestedUsage.Usage.cUsageIdentifier = 1;
        para.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
        PCCERT_CHAIN_CONTEXT chain = nullptr;
        if (!::CertGetCertificateChain(engine, peer, nullptr, peer->hCertStore, &para, 0, nullptr, &chain)) return nullptr;
        return chain;
    }

    bool Verify(PCCERT_CONTEXT peer, const std::string& host, TlsFailure& failure) {
        failure.certificate = true;
        // The user's anchors first, then the system's: trusted by either is
        // trusted, as OpenSSL's one store of both would have it.
        PCCERT_CHAIN_CONTEXT chain = engine_ ? Chain(engine_, peer) : nullptr;
        if (!chain || (chain->TrustStatus.dwErrorStatus & kNotAnchored)) {
            if (PCCERT_CHAIN_CONTEXT system = Chain(nullptr, peer)) {
                if (chain) ::CertFreeCertificateChain(chain);
                chain = system;
            }
        }
        if (!chain) {
            failure.message = kCertificateProblem + std::string("unable to get local issuer certificate");
            return false;
        }
        const DWORD errors = chain->TrustStatus.dwErrorStatus;
        // OpenSSL checks the chain's anchor and purposes, then the name,
        // then signatures and dates.
        constexpr DWORD kBeforeName = kNotAnchored | CERT_TRUST_IS_NOT_VALID_FOR_USAGE |
                                      CERT_TRUST_INVALID_BASIC_CONSTRAINTS;
        if (errors & kBeforeName) {
            failure.message = kCertificateProblem + ChainProblem(*chain);
        } else if (!ServesHost(peer, host)) {
            failure.message = HostMismatchText(host);
        } else if (errors != CERT_TRUST_NO_ERROR) {
            failure.message = kCertificateProblem + ChainProblem(*chain);
        }
        ::CertFreeCertificateChain(chain);
        if (!failure.message.empty()) return false;
        failure.certificate = false;
        return true;
    }

    static bool ServesHost(PCCERT_CONTEXT peer, const std::string& host) {
        const CERT_INFO& info = *peer->pCertInfo;
        const CERT_EXTENSION* extension =
            ::CertFindExtension(szOID_SUBJECT_ALT_NAME2, info.cExtension, info.rgExtension);
        if (!extension) return false;
        SubjectAltNames names;
        const std::string_view der(reinterpret_cast<const char*>(extension->Value.pbData), extension->Value.cbData);
        return ReadSubjectAltNames(der, names) && CertificateServesHost(names, host);
    }

    CredHandle credentials_;
    HCERTSTORE anchors_;
    HCERTCHAINENGINE engine_;
};

// Adds the certificates of a PEM file to `store`: how many.
size_t AddPemFile(HCERTSTORE store, const std::filesystem::path& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) return 0;
    size_t added = 0;
    for (const std::string& der : CertificatesInPem(text)) {
        if (::CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                               static_cast<DWORD>(der.size()), CERT_STORE_ADD_USE_EXISTING, nullptr)) {
            ++added;
        }
    }
    return added;
}

bool AcquireCredentials(CredHandle& credentials) {
    // No client certificate; chains are verified by Verify above.
    const DWORD flags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS | SCH_USE_STRONG_CRYPTO;
    // The current form takes TLS 1.3 where the system has it; older systems
    // only know the old one, which takes TLS 1.2.
    TLS_PARAMETERS parameters{};
    parameters.grbitDisabledProtocols =
        SP_PROT_SSL2_CLIENT | SP_PROT_SSL3_CLIENT | SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_1_CLIENT;
    SCH_CREDENTIALS current{};
    current.dwVersion = SCH_CREDENTIALS_VERSION;
    current.dwFlags = flags;
    current.cTlsParameters = 1;
    current.pTlsParameters = &parameters;
    wchar_t package[] = UNISP_NAME_W;
    if (::AcquireCredentialsHandleW(nullptr, package, SECPKG_CRED_OUTBOUND, nullptr, &current, nullptr, nullptr,
                                    &credentials, nullptr) == SEC_E_OK) {
        return true;
    }
    SCHANNEL_CRED old{};
    old.dwVersion = SCHANNEL_CRED_VERSION;
    old.dwFlags = flags;
    old.grbitEnabledProtocols = SP_PROT_TLS1_2_CLIENT;
    return ::AcquireCredentialsHandleW(nullptr, package, SECPKG_CRED_OUTBOUND, nullptr, &old, nullptr, nullptr,
                                       &credentials, nullptr) == SEC_E_OK;
}

}  // namespace

std::unique_ptr<TlsClient> NewTlsClient(const TrustSettings& trust, std::string& error) {
    HCERTSTORE anchors = nullptr;
    HCERTCHAINENGINE engine = nullptr;
    if (!trust.ca_file.empty() || !trust.ca_path.empty()) {
        anchors = ::CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, CERT_STORE_CREATE_NEW_FLAG, nullptr);
        if (!anchors) {
            error = "Could not set up TLS";
            return nullptr;
        }
        if (!trust.ca_file.empty() && AddPemFile(anchors, PathOf(trust.ca_file)) == 0) {
            ::CertCloseStore(anchors, 0);
            error = "error setting certificate file: " + trust.ca_file;
            return nullptr;
        }
        // The files the OpenSSL side would look anchors up in; a folder that
        // does not exist is no error there either.
        for (const std::string& dir : CertDirs(trust)) {
            std::error_code failed;
            for (const auto& entry : std::filesystem::directory_iterator(PathOf(dir), failed)) {
                const std::u8string name = entry.path().filename().u8string();
                if (IsHashedCertName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()))) {
                    AddPemFile(anchors, entry.path());
                }
            }
        }
        // An engine whose only roots are these anchors; it fetches nothing
        // from the network.
        CERT_CHAIN_ENGINE_CONFIG config{};
        config.cbSize = offsetof(CERT_CHAIN_ENGINE_CONFIG, hExclusiveTrustedPeople) + sizeof(HCERTSTORE);
        config.hExclusiveRoot = anchors;
        config.dwFlags = CERT_CHAIN_CACHE_ONLY_URL_RETRIEVAL;
        if (!::CertCreateCertificateChainEngine(&config, &engine)) {
            ::CertCloseStore(anchors, 0);
            error = "Could not set up TLS: no chain engine for the certificates of SSL_CERT_FILE and SSL_CERT_DIR";
            return nullptr;
        }
    }
    CredHandle credentials{};
    if (!AcquireCredentials(credentials)) {
        if (engine) ::CertFreeCertificateChainEngine(engine);
        if (anchors) ::CertCloseStore(anchors, 0);
        error = "Could not set up TLS";
        return nullptr;
    }
    return std::make_unique<SchannelClient>(credentials, anchors, engine);
}

}  // namespace transport
