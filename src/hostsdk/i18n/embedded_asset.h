#pragma once
// The shape of the build-time generated catalogue tables (tools/embed_assets):
// gzip-compressed files keyed by path.
#include <cstddef>
#include <span>

namespace hostsdk::i18n {

struct EmbeddedAsset {
    const char* path;
    const unsigned char* data;
    std::size_t size;
};

struct AssetTable {
    std::span<const EmbeddedAsset> assets;
};

}  // namespace hostsdk::i18n
