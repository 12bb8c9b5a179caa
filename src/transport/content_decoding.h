#pragma once
// Decoding of compressed bodies.
#include <cstddef>
#include <string>

namespace transport {

enum class Inflated { kOk, kBroken, kTooLarge };

// Inflates a gzip or zlib body into `out`, but never past `max_size` bytes:
// a few kilobytes can expand to gigabytes. kBroken sets `error` when the
// data is not a complete stream.
Inflated Inflate(const std::string& compressed, std::string& out, std::string& error, std::size_t max_size);

}  // namespace transport
