#pragma once
// The shape of the build-time generated catalogue tables (tools/embed_assets):
// gzip-compressed files keyed by path, plus the sorted identifiers of the
// English catalogue that hold placeholders.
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
    // English identifiers containing "{{", sorted by byte value.
    std::span<const char* const> template_ids;
};

}  // namespace hostsdk::i18n
