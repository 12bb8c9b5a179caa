#include "transport/content_decoding.h"

#include <zlib.h>

namespace transport {

bool Inflate(const std::string& compressed, std::string& out, std::string& error) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) {  // +32: gzip or zlib header, detected
        error = "could not start the gzip decoder";
        return false;
    }
    out.clear();
    out.resize(compressed.size() * 4 + 1024);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (z.total_out == out.size()) out.resize(out.size() * 2);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_out != 0) break;  // input ended early
        if (rc == Z_BUF_ERROR) rc = Z_OK;
    }
    out.resize(z.total_out);
    if (rc != Z_STREAM_END) {
        error = "Error while processing content unencoding: " + std::string(z.msg ? z.msg : "incomplete gzip data");
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

}  // namespace transport
