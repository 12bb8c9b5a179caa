/*
 * Writes an HTTP/1.1 request head and reads the response back off a connection. WireReader buffers
 * a ByteSource: Line serves head and chunk-size lines, while Exactly and ToEnd append body bytes,
 * reading large bodies straight into the output. ReadResponse reads the head through
 * ReadResponseHead, which skips interim 1xx answers. It then frames the body by method and status,
 * chunks, Content-Length or the end of the stream, and inflates gzip or deflate, checking the body
 * bound at each stage. Reusability follows the Connection header and is cleared after failed
 * framing or a body read to the close.
 */
#include "transport/http1.h"

#include <algorithm>

#include "transport/ascii.h"
#include "transport/content_decoding.h"
#include "transport/response_head.h"

namespace transport {

namespace {

// Heads larger than this are not an API's answer.
constexpr size_t kMaxHeadBytes = 256 * 1024;
// A body grows by what arrives, at most this much at a time: a false
// Content-Length or chunk size must not allocate gigabytes before any byte
// of it has come.
constexpr size_t kBodyStep = 1024 * 1024;
// What one read asks the connection for when the size is not known.
constexpr size_t kReadSize = 16384;

// Reads up to `max` bytes onto the end of `out`; returns what Read returns.
long ReadOnto(ByteSource& source, std::string& out, size_t max, std::string& error) {
    const size_t old = out.size();
    // The string grows first so Read writes into its tail; the second resize trims it to what
    // arrived, so an end of stream or a failure (n <= 0) leaves `out` as it was.
    out.resize(old + max);
    const long n = source.Read(out.data() + old, max, error);
    out.resize(old + static_cast<size_t>(n > 0 ? n : 0));
    return n;
}

// Splits a comma list, trims spaces and tabs and compares case-insensitively, so "Keep-Alive ,
// close" holds "close". The <= lets the item after the last comma be checked; empty items never
// match.
bool HasToken(const std::string& value, const char* token) {
    size_t i = 0;
    while (i <= value.size()) {
        size_t end = value.find(',', i);
        if (end == std::string::npos) end = value.size();
        std::string item = value.substr(i, end - i);
        auto first = item.find_first_not_of(" \t");
        auto last = item.find_last_not_of(" \t");
        if (first != std::string::npos && EqualsIgnoringCase(item.substr(first, last - first + 1), token)) return true;
        i = end + 1;
    }
    return false;
}

bool ParseLength(const std::string& text, size_t& length) {
    // Only plain decimal digits pass, so "-1", "+5" and "" fail; 18 digits stay below 10^18, which
    // a 64-bit size_t holds without overflow.
    if (text.empty() || text.size() > 18) return false;
    length = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

// "256 MiB" for the real bound, bytes for the small ones of tests.
std::string SizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLarge(size_t max) { return "The server's answer is larger than " + SizeText(max); }

// Reads chunk after chunk until the zero chunk and its trailers. The size is the hex run at the
// line's start, so "2;x=y" gives 2 and chunk extensions are ignored.
bool ReadChunked(WireReader& reader, std::string& body, std::string& error, size_t max) {
    std::string line;
    for (;;) {
        if (!reader.Line(line, error)) break;
        size_t size = 0, digits = 0;
        for (char c : line) {
            const int v = HexDigitValue(c);
            if (v < 0) break;
            // Fifteen hex digits reach at most 2^60 - 1, so `size` cannot overflow; a sixteenth
            // digit makes the line malformed.
            if (++digits > 15) break;
            size = size * 16 + static_cast<size_t>(v);
        }
        if (digits == 0 || digits > 15) {
            error = "Malformed chunk size in the server's answer";
            return false;
        }
        if (size == 0) {
            // Trailers, then the blank line.
            while (reader.Line(line, error)) {
                if (line.empty()) return true;
            }
            break;
        }
        // Written as a subtraction so it cannot overflow; body.size() never exceeds max, since
        // each earlier chunk passed this test. With max 4096 and 4096 bytes already read, a 1-byte
        // chunk fails here.
        if (size > max - body.size()) {
            error = TooLarge(max);
            return false;
        }
        if (!reader.Exactly(size, body, error) || !reader.Line(line, error)) break;
    }
    if (error.empty()) error = "transfer closed with outstanding read data remaining";
    return false;
}

}  // namespace

// Header presence is checked first so that a Host, Accept-Encoding or Content-Length the request
// gives replaces the default instead of doubling it.
std::string RequestHead(const Request& request, const Url& url, bool absolute_target, const std::string& extra) {
    std::string out;
    out.reserve(256 + request.headers.size() * 64);
    out += request.method;
    out += ' ';
    if (absolute_target) out += url.tls ? "https://" : "http://", out += url.authority;
    out += url.target;
    out += " HTTP/1.1\r\n";
    bool has_host = false, has_encoding = false, has_length = false;
    for (const auto& [name, value] : request.headers) {
        has_host |= EqualsIgnoringCase(name, "Host");
        has_encoding |= EqualsIgnoringCase(name, "Accept-Encoding");
        has_length |= EqualsIgnoringCase(name, "Content-Length");
    }
    if (!has_host) out += "Host: " + url.authority + "\r\n";
    for (const auto& [name, value] : request.headers) {
        out += name;
        out += value.empty() ? ":" : ": ";
        out += value;
        out += "\r\n";
    }
    // gzip only: every service offers it, and it is cheap for the server to
    // produce, unlike brotli at its default quality.
    if (!has_encoding) out += "Accept-Encoding: gzip\r\n";
    const std::string& m = request.method;
    if (!has_length && (!request.body.empty() || m == "POST" || m == "PUT" || m == "PATCH")) {
        out += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    }
    out += extra;
    out += "\r\n";
    return out;
}

bool WireReader::Fill(std::string& error) {
    if (pos_ > 0 && pos_ == buffer_.size()) {
        buffer_.clear();
        pos_ = 0;
    }
    const long n = ReadOnto(connection_, buffer_, kReadSize, error);
    if (n > 0) received_any_ = true;
    return n > 0;
}

bool WireReader::Line(std::string& line, std::string& error) {
    for (;;) {
        size_t lf = buffer_.find('\n', pos_);
        if (lf != std::string::npos) {
            // Strips a CR before the LF and accepts a bare LF: "ab\r\nc" with pos_ 0 yields "ab"
            // and leaves pos_ at 4.
            size_t end = lf > pos_ && buffer_[lf - 1] == '\r' ? lf - 1 : lf;
            line.assign(buffer_, pos_, end - pos_);
            pos_ = lf + 1;
            return true;
        }
        if (buffer_.size() - pos_ > kMaxHeadBytes) {
            error = "The server's answer has a line that is too long";
            return false;
        }
        if (!Fill(error)) return false;
    }
}

bool WireReader::Exactly(size_t size, std::string& out, std::string& error) {
    // Buffered bytes come first; `out` then grows only by what each read brings. With "hi"
    // buffered and size 200000000, 199999998 bytes are left when the stream ends.
    size_t have = std::min(size, buffer_.size() - pos_);
    out.append(buffer_, pos_, have);
    pos_ += have;
    size -= have;
    while (size > 0) {
        // Large bodies go straight into `out`, without the buffer in between.
        // One read brings at most a TLS record: asking for more would only
        // clear room that the next read clears again.
        const long n = ReadOnto(connection_, out, std::min(size, kReadSize), error);
        if (n <= 0) {
            if (error.empty()) error = "transfer closed with " + std::to_string(size) + " bytes remaining to read";
            return false;
        }
        received_any_ = true;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WireReader::ToEnd(std::string& out, std::string& error, size_t max) {
    out.append(buffer_, pos_, std::string::npos);
    buffer_.clear();
    pos_ = 0;
    for (;;) {
        // Checked before each read, so `out` may pass max by up to one read before false comes
        // back; the caller turns that false with an empty error into the size message.
        if (out.size() > max) return false;
        const long n = ReadOnto(connection_, out, kReadSize, error);
        if (n == 0) return out.size() <= max;
        if (n < 0) return false;
    }
}

bool ReadResponseHead(WireReader& reader, Response& response, std::string& error) {
    for (;;) {
        ResponseHead head;
        std::string line;
        size_t total = 0;
        bool first = true;
        for (;;) {
            // Line returns false with an empty error at the end of the stream; the message then
            // tells a server that sent nothing from one that stopped in the middle of the head.
            if (!reader.Line(line, error)) {
                if (error.empty()) error = reader.received_any() ? "The server closed the connection in the middle of its answer's head"
                                                                 : "Empty reply from server";
                return false;
            }
            if (first) {
                std::string protocol, reason;
                int code = 0;
                if (!ParseStatusLine(line, protocol, code, reason)) {
                    error = "The server's answer is not HTTP: " + line.substr(0, 80);
                    return false;
                }
                first = false;
            }
            if (line.empty()) break;
            total += line.size();
            if (total > kMaxHeadBytes) {
                error = "The server's answer has headers that are too large";
                return false;
            }
            // The status line is fed too, so `head` takes its code from it; ParseStatusLine here
            // only rejects answers that are not HTTP.
            head.Feed(line);
        }
        // Interim answers ("100 Continue", "103 Early Hints") precede the real one.
        if (head.status_code() >= 100 && head.status_code() < 200 && head.status_code() != 101) continue;
        head.ApplyTo(response);
        return true;
    }
}

Incoming ReadResponse(WireReader& reader, const std::string& method, size_t max_body) {
    Incoming in;
    Response response;
    std::string error;
    if (!ReadResponseHead(reader, response, error)) {
        in.result = Result::Fail(error);
        return in;
    }
    const int code = response.status_code;
    const std::string connection = response.Header("Connection");
    // HTTP/1.0 keeps the connection only on "keep-alive", HTTP/1.1 unless it sees "close": a 1.0
    // answer with no Connection header is not reused.
    in.reusable = response.protocol == "HTTP/1.0" ? HasToken(connection, "keep-alive") : !HasToken(connection, "close");

    std::string body;
    bool ok = true;
    if (method == "HEAD" || code == 204 || code == 304 || code < 200) {
        // No body by definition.
    } else if (HasToken(response.Header("Transfer-Encoding"), "chunked")) {
        ok = ReadChunked(reader, body, error, max_body);
    } else if (std::string length = response.Header("Content-Length"); !length.empty()) {
        size_t size = 0;
        if (!ParseLength(length, size)) {
            in.result = Result::Fail("Invalid Content-Length in the server's answer: " + length);
            in.reusable = false;  // where this answer ends is unknown
            return in;
        }
        // Fails before reading any of the body; those bytes stay unread on the connection, so it
        // cannot carry another request.
        if (size > max_body) {
            in.result = Result::Fail(TooLarge(max_body));
            in.reusable = false;
            return in;
        }
        // A claimed 200000000 bytes reserves only kBodyStep, 1 MiB; the rest grows as bytes
        // arrive.
        body.reserve(std::min(size, kBodyStep));
        ok = reader.Exactly(size, body, error);
    } else {
        ok = reader.ToEnd(body, error, max_body);
        // ToEnd's false with an empty error means the bound was passed. A body read to the close
        // leaves no connection to reuse.
        if (!ok && error.empty()) error = TooLarge(max_body);
        in.reusable = false;
    }
    if (!ok) {
        in.result = Result::Fail(error);
        in.reusable = false;
        return in;
    }

    std::string encoding = response.Header("Content-Encoding");
    if (EqualsIgnoringCase(encoding, "gzip") || EqualsIgnoringCase(encoding, "x-gzip") ||
        EqualsIgnoringCase(encoding, "deflate")) {
        std::string decoded;
        // Decoding is bounded by max_body too: 1 MiB of zeros gzipped to under 2000 bytes fails at
        // 4096. A broken or oversized body was still fully framed, so `reusable` keeps its value.
        switch (Inflate(body, decoded, error, max_body)) {
            case Inflated::kOk:
                break;
            case Inflated::kBroken:
                in.result = Result::Fail(error);
                return in;
            case Inflated::kTooLarge:
                in.result = Result::Fail(TooLarge(max_body) + " once decompressed");
                return in;
        }
        body = std::move(decoded);
    }
    ForgetContentEncoding(response.headers);
    response.body = std::move(body);
    in.result = Result::Of(std::move(response));
    return in;
}

}  // namespace transport
