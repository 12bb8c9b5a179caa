#pragma once
// HTTP/1.1 messages on a connection: the request as sent, and the response
// read back with its framing (length, chunks or close) and gzip decoded.
#include <cstddef>
#include <string>

#include "transport/connection.h"
#include "transport/http.h"
#include "transport/url.h"

namespace transport {

// The request line and headers, ending with the blank line. Host comes
// first (unless the request names its own); Accept-Encoding asks for gzip
// unless the request asks otherwise; Content-Length is added for a body and
// for POST, PUT and PATCH. `absolute_target`: the full URL as the target, for
// a plain-HTTP proxy. `extra` is further header lines, each ending in CRLF.
std::string RequestHead(const Request& request, const Url& url, bool absolute_target, const std::string& extra);

// Buffered reads from a connection.
class WireReader {
public:
    explicit WireReader(ByteSource& connection) : connection_(connection) {}

    // One line without its line ending; false at the end of the stream (with
    // `error` empty) or on a failure.
    bool Line(std::string& line, std::string& error);
    // Appends exactly `size` bytes; false when the stream ends earlier.
    bool Exactly(size_t size, std::string& out, std::string& error);
    // Appends everything up to the end of the stream; false (with `error`
    // empty) once `out` would grow past `max` bytes.
    bool ToEnd(std::string& out, std::string& error, size_t max);

    bool received_any() const { return received_any_; }

private:
    bool Fill(std::string& error);

    ByteSource& connection_;
    std::string buffer_;
    size_t pos_ = 0;
    bool received_any_ = false;
};

// The outcome of reading one response.
struct Incoming {
    Result result;
    bool reusable = false;  // the connection may carry the next request
};

// Reads the status line and headers (skipping interim 1xx answers) into
// `response`; a CONNECT answer is read with this alone.
bool ReadResponseHead(WireReader& reader, Response& response, std::string& error);

// The largest body of one answer, as sent and once decompressed: far above
// the largest real page (a 1000-record page is under 1 MB), far below what
// would exhaust memory.
inline constexpr size_t kMaxAnswerBytes = size_t{256} << 20;

// Reads a whole response to `method`, decoding gzip bodies; a body larger
// than `max_body` bytes, as sent or decoded, fails the answer.
Incoming ReadResponse(WireReader& reader, const std::string& method, size_t max_body = kMaxAnswerBytes);

}  // namespace transport
