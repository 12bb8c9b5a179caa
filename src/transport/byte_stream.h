#pragma once
// The byte streams a connection is made of: a TCP socket, and TLS layers on
// top of it (one for an https proxy, one for the server).
#include <cstddef>
#include <string>

namespace transport {

// Where response bytes come from: a connection, or memory when a parser is
// exercised on its own.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes; 0 when the peer closed; -1 with `error` set on a
    // failure.
    virtual long Read(char* buffer, size_t size, std::string& error) = 0;
};

// A stream both ways. Errors are the reason alone ("Connection reset by
// peer"); the connection on top says whether it was sending or receiving.
class ByteStream : public ByteSource {
public:
    // Sends some of `data`: how many bytes, or -1 with `error` set.
    virtual long Write(const char* data, size_t size, std::string& error) = 0;
    // Whether the last failure was the stream's time-out running out; only a
    // socket has one, the layers above it wait as long as it does.
    virtual bool TimedOut() const { return false; }
};

}  // namespace transport
