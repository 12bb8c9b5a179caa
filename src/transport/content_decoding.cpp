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
    // Room for one byte past the bound, which is how a longer stream shows.
    const std::size_t cap = max_size < SIZE_MAX ? max_size + 1 : max_size;
    out.clear();
    out.resize(std::min(cap, compressed.size() * 4 + 1024));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(compressed.size(), UINT_MAX));
    int rc = Z_OK;
    bool too_large = false;
    while (rc == Z_OK) {
        if (z.total_out > max_size) {
            too_large = true;
            break;
        }
        if (z.total_out == out.size()) out.resize(std::min(cap, out.size() * 2));
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - z.total_out, UINT_MAX));
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_out != 0) break;  // input ended early
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    const std::string reason = z.msg ? z.msg : "incomplete gzip data";
    inflateEnd(&z);
    if (too_large || z.total_out > max_size) {
        out.clear();
        out.shrink_to_fit();
        return Inflated::kTooLarge;
    }
    out.resize(z.total_out);
    if (rc != Z_STREAM_END) {
        error = "Error while processing content unencoding: " + reason;
        return Inflated::kBroken;
    }
    return Inflated::kOk;
}

}  // namespace transport
