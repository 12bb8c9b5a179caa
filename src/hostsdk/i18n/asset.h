#pragma once
// Lookup of the catalogue files built into the program (gzip-compressed,
// keyed by path; see tools/embed_assets).
#include <span>
#include <string>

#include "common/error.h"
#include "hostsdk/i18n/embedded_asset.h"

namespace hostsdk::i18n {

// Whether `path` (backslashes read as "/") names an entry of `assets`.
bool HasAsset(std::span<const EmbeddedAsset> assets, const std::string& path);

// The decompressed bytes stored under `path` (backslashes read as "/").
// Errors: "Asset <path> not found"; for an entry that does not decompress,
// "Asset <path> can't read by error: Read \"<path>\": <cause>".
common::Result<std::string> ReadAsset(std::span<const EmbeddedAsset> assets, const std::string& path);

// Decompresses one gzip stream; errors carry the cause alone.
common::Result<std::string> Gunzip(const unsigned char* data, std::size_t size);

// The host SDK's own catalogues, keyed "i18n/resources/<locale>.all.json".
common::Result<std::string> Asset(const std::string& path);

namespace resources {
// Generated at build time from resources/*.all.json.
AssetTable Catalogues();
}  // namespace resources

}  // namespace hostsdk::i18n
