#pragma once
// Decoding of compressed bodies.
#include <string>

namespace transport {

// Inflates a gzip or zlib body into `out`; false with `error` set when the
// data is not a complete stream.
bool Inflate(const std::string& compressed, std::string& out, std::string& error);

}  // namespace transport
