#pragma once
// Builds a Response's status, reason and headers from the raw header lines a
// server sends, one line at a time.
#include <string_view>

#include "transport/http.h"

namespace transport {

class ResponseHead {
public:
    // One line, with or without its CRLF. A status line starts a new head
    // (after "100 Continue" or a proxy's CONNECT answer only the last counts).
    void Feed(std::string_view line);

    // Status, reason (the standard phrase when the server sent none),
    // protocol and headers in the order received.
    void ApplyTo(Response& response) const;

    int status_code() const { return status_code_; }

private:
    int status_code_ = 0;
    std::string protocol_ = "HTTP/1.1";
    std::string reason_;
    Headers headers_;
};

// Splits "HTTP/1.1 404 Not Found"; false when the line is not a status line.
bool ParseStatusLine(std::string_view line, std::string& protocol, int& code, std::string& reason);

// Drops the body-encoding headers once the transport has decoded the body,
// so Content-Length describes the bytes the caller actually gets.
void ForgetContentEncoding(Headers& headers);

}  // namespace transport
