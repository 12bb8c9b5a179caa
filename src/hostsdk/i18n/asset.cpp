/*
 * Looks up gzip-compressed entries in an in-memory table by path and decompresses them with zlib.
 * Paths are normalised to forward slashes before a linear search, Gunzip inflates one gzip stream
 * and maps zlib's failures to short causes, and ReadAsset wraps those causes with the path. Asset
 * runs the same lookup over the program's generated catalogue table.
 */
#include "hostsdk/i18n/asset.h"

#include "common/quote.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace hostsdk::i18n {
namespace {

std::string Normalise(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The first entry whose path matches wins; entries with a null path are passed over rather than
// compared.
const EmbeddedAsset* Find(std::span<const EmbeddedAsset> assets, const std::string& path) {
    for (const auto& asset : assets) {
        if (asset.path != nullptr && path == asset.path) return &asset;
    }
    return nullptr;
}

}  // namespace

bool HasAsset(std::span<const EmbeddedAsset> assets, const std::string& path) {
    return Find(assets, Normalise(path)) != nullptr;
}

common::Result<std::string> Gunzip(const unsigned char* data, std::size_t size) {
    // The first two bytes must be the gzip magic, so plain or zlib-wrapped data fails at once with
    // "invalid header".
    if (size < 2 || data[0] != 0x1f || data[1] != 0x8b) return common::Error("gzip: invalid header");
    z_stream zs{};
    // A window size of 15 plus 16 tells zlib to expect the gzip wrapper and check its CRC-32 and
    // length trailer.
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return common::Error("gzip: cannot start decompression");
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    std::string out;
    // The trailer gives the length (modulo 2^32): the text grows once, not
    // chunk by chunk. A damaged trailer only costs a wrong guess.
    if (size >= 4) {
        // The last four bytes are read little-endian as the uncompressed size; the reservation is
        // capped at 16 MiB so a damaged trailer reserves no more than that.
        const std::size_t length = std::size_t{data[size - 4]} | std::size_t{data[size - 3]} << 8 |
                                   std::size_t{data[size - 2]} << 16 | std::size_t{data[size - 1]} << 24;
        out.reserve(std::min<std::size_t>(length, std::size_t{1} << 24));
    }
    char chunk[16384];
    int rc = Z_OK;
    // Each pass inflates into the fixed chunk and appends what was written; inflate returns Z_OK
    // while more may follow and Z_STREAM_END once the trailer checks out.
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - zs.avail_out);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended early
    }
    std::string cause = zs.msg != nullptr ? zs.msg : "";
    inflateEnd(&zs);
    if (rc == Z_STREAM_END) return out;
    // Running out of input without a stream end, as with a truncated entry, reports "unexpected
    // EOF".
    if (rc == Z_BUF_ERROR || rc == Z_OK) return common::Error("unexpected EOF");
    // zlib reports a CRC-32 or size mismatch in the trailer with these messages; both become the
    // one "invalid checksum" cause.
    if (cause == "incorrect data check" || cause == "incorrect length check") {
        return common::Error("gzip: invalid checksum");
    }
    return common::Error("gzip: " + (cause.empty() ? std::string("corrupt input") : cause));
}

common::Result<std::string> ReadAsset(std::span<const EmbeddedAsset> assets, const std::string& path) {
    std::string name = Normalise(path);
    const EmbeddedAsset* asset = Find(assets, name);
    // The normalised name appears in errors, so a backslash path is reported with forward slashes.
    if (asset == nullptr) return common::Error("Asset " + name + " not found");
    auto content = Gunzip(asset->data, asset->size);
    if (!content) {
        // The quoted form escapes control characters; a tab in the name shows as \t.
        return common::Error("Asset " + name + " can't read by error: Read " + common::Quote(name) + ": " +
                             content.error().message);
    }
    return content;
}

common::Result<std::string> Asset(const std::string& path) {
    return ReadAsset(resources::Catalogues().assets, path);
}

}  // namespace hostsdk::i18n
