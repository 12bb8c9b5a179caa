#pragma once
// `text` as one gzip member, for tests that serve or read compressed answers.
#include <zlib.h>

#include <string>

namespace transport::testsupport {

inline std::string Gzip(const std::string& text) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.erase(static_cast<size_t>(z.total_out));
    deflateEnd(&z);
    return done ? out : std::string();
}

}  // namespace transport::testsupport
