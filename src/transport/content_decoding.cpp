/*
 * Runs zlib's inflate over the whole compressed body in 64 KiB steps and appends each step's
 * output to out. It stops when the stream ends, when inflate reports anything other than Z_OK, or
 * when out would grow past max_size; on that last case out is emptied.
 */
#include "transport/content_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace transport {

Inflated Inflate(const std::string& compressed, std::string& out, std::string& error, std::size_t max_size) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) {  // +32: gzip or zlib header, detected
        error = "could not start the gzip decoder";
        return Inflated::kBroken;
    }
    out.clear();
    // Reserves four times the input plus 1 KiB, capped by max_size: a 1000-byte body reserves 5024
    // bytes.
    out.reserve(std::min(max_size, compressed.size() * 4 + 1024));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(compressed.size(), UINT_MAX));
    char buffer[65536];
    int rc = Z_OK;
    bool too_large = false;
    // The loop continues only while inflate returns Z_OK, and rc keeps the final code for the
    // check after the loop.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t n = sizeof buffer - z.avail_out;
        // The check is written as a subtraction so that out.size() + n cannot overflow; out.size()
        // never exceeds max_size here.
        if (n > max_size - out.size()) {
            too_large = true;
            break;
        }
        out.append(buffer, n);
    }
    // Z_BUF_ERROR with room to write: the input ended before the stream did.
    const std::string reason = z.msg ? z.msg : "incomplete gzip data";
    inflateEnd(&z);
    if (too_large) {
        // A result that is too large releases its memory and leaves error untouched.
        out.clear();
        out.shrink_to_fit();
        return Inflated::kTooLarge;
    }
    if (rc != Z_STREAM_END) {
        error = "Error while processing content unencoding: " + reason;
        return Inflated::kBroken;
    }
    return Inflated::kOk;
}

}  // namespace transport
